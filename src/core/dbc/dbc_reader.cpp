#include "core/dbc/dbc_reader.h"

#include <algorithm>
#include <iterator>
#include <charconv>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/base/atomic_file.h"
#include "core/base/text_decoding.h"
#include "core/dbc/dbc_lexer.h"
#include "core/dbc/dbc_signal_layout.h"
#include "core/platform/paths.h"

namespace tessera {
namespace {

using Kind = DbcToken::Kind;
using Object = DbcAttributeDefinition::Object;

constexpr std::string_view kIndependentSignals = "VECTOR__INDEPENDENT_SIG_MSG";
constexpr std::uint64_t kMaxCobId11Bits = 0x7FF;
constexpr std::uint64_t kMaxCobId29Bits = 0x1FFFFFFF;

bool looksLikeKeyword(std::string_view word)
{
    return word.size() >= 2 && word.back() == '_' &&
           std::all_of(word.begin(), word.end(), [](char c) { return (c >= 'A' && c <= 'Z') || c == '_'; });
}

// A statement that cannot be read: where, and what the warning says.
struct Malformed {
    DbcWarningKind kind;
    std::string subject;
};

bool isAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// UTF-8 when the bytes are well-formed UTF-8 (a mark skipped), else
// Windows-1252; either way the text the parser reads is UTF-8.
std::string decodedText(std::string_view bytes)
{
    const DetectedEncoding detected = detectEncoding(bytes);
    const std::string_view body = bytes.substr(detected.bomLength);
    TextEncoding encoding = detected.encoding;
    if (isAscii(body) || isUtf8BeyondAscii(body)) {
        if (encoding == TextEncoding::Utf8 || detected.bomLength == 0) return std::string(body);
    } else if (detected.bomLength == 0) {
        encoding = TextEncoding::Windows1252;
    }
    std::string text;
    text.reserve(body.size() + body.size() / 2);
    for (std::size_t pos = 0; pos < body.size();) appendUtf8(text, decodeNext(encoding, body, pos));
    return text;
}

class Reader {
public:
    explicit Reader(std::string_view text) : lexer_(text) {}

    DbcReadResult read();

private:
    // Tokens
    const DbcToken& peek() const { return lexer_.peek(); }
    bool atStatementStart() const { return peek().kind == Kind::End || atKeywordLine(); }
    void skipStatement()
    {
        while (!atStatementStart()) lexer_.take();
    }
    [[noreturn]] void fail(DbcWarningKind kind, std::string subject) { throw Malformed{kind, std::move(subject)}; }
    [[noreturn]] void fail() { fail(statementKind_, statementSubject_); }
    DbcToken expect(Kind kind)
    {
        if (peek().kind != kind || atKeywordLine()) fail();
        return lexer_.take();
    }
    // A statement starts a line with its keyword: one the reader knows, or a
    // word written as keywords are ("FOO_"), so an unknown section is told
    // and does not run on into the next.
    bool atKeywordLine() const
    {
        const DbcToken& t = peek();
        return t.startsLine && t.kind == Kind::Identifier && (isDbcKeyword(t.text) || looksLikeKeyword(t.text));
    }
    void expectPunctuation(std::string_view what)
    {
        if (!peek().is(what)) fail();
        lexer_.take();
    }
    bool takeIf(std::string_view what)
    {
        if (!peek().is(what)) return false;
        lexer_.take();
        return true;
    }
    std::string identifier()
    {
        const DbcToken t = expect(Kind::Identifier);
        if (t.text.size() > kMaxDbcNameLength) fail();
        return std::string(t.text);
    }
    std::uint64_t unsignedNumber()
    {
        const DbcToken t = expect(Kind::Number);
        std::uint64_t value = 0;
        const auto [end, error] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), value);
        if (error != std::errc{} || end != t.text.data() + t.text.size()) fail();
        return value;
    }
    double realNumber()
    {
        const DbcToken t = expect(Kind::Number);
        std::string_view text = t.text;
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc{} || end != text.data() + text.size()) fail();
        return value;
    }
    std::string quoted()
    {
        const DbcToken t = expect(Kind::String);
        if (t.unterminated) fail();
        bool shortened = false;
        std::string text = unquoteDbcText(t.text, kMaxDbcTextLength, &shortened);
        if (shortened) warn(t.line, DbcWarningKind::TextShortened, {});
        return text;
    }
    void endStatement()
    {
        if (takeIf(";")) return;
        if (!atStatementStart()) fail();
    }
    template <typename T> bool roomIn(const std::vector<T>& list, std::size_t most = kMaxDbcListEntries)
    {
        if (list.size() < most) return true;
        warn(statementLine_, DbcWarningKind::TextShortened, {});
        return false;
    }

    void warn(std::size_t line, DbcWarningKind kind, std::string subject)
    {
        if (result_.warnings.size() >= kMaxDbcWarnings) {
            ++result_.warningsLeftOut;
            return;
        }
        result_.warnings.push_back({line, kind, std::move(subject)});
    }

    // Statements
    void statement(const DbcToken& keyword);
    void version();
    void newSymbols();
    void nodes();
    void message();
    void signal();
    void comment();
    void attributeDefinition();
    void attributeDefault();
    void attribute();
    void valueDescriptions();
    void valueTable();
    void signalValueType();
    void transmitters();

    // The message a statement names by its file identifier; nullptr, with a
    // warning unless the message was left out on purpose, when there is none.
    DbcMessage* namedMessage(std::uint64_t fileId);
    DbcSignal* namedSignal(DbcMessage& message, const std::string& name);
    DbcNode* namedNode(const std::string& name);
    std::vector<DbcValueName> valueNames();
    DbcAttributeValue attributeValue(std::string name);

    DbcLexer lexer_;
    DbcReadResult result_;
    DbcDatabase& database() { return result_.database; }

    std::size_t statementLine_ = 0;
    DbcWarningKind statementKind_ = DbcWarningKind::StatementSkipped;
    std::string statementSubject_;

    // The message whose SG_ lines follow; none after any other statement.
    std::optional<std::size_t> current_;
    // The SG_ lines that follow belong to a message left out.
    bool skippingSignals_ = false;
    bool tooManyMessagesTold_ = false;
    std::unordered_map<std::uint64_t, std::size_t> messageIndex_;
    // Signals by message and name, nodes by name: a statement finds its
    // object at once, however many the file holds.
    static std::string signalKey(std::size_t message, std::string_view name)
    {
        return std::to_string(message) + '\n' + std::string(name);
    }
    std::unordered_map<std::string, std::size_t> signalIndex_;
    std::unordered_map<std::string, std::size_t> nodeIndex_;
    // Identifiers of messages left out: what names them is passed over quietly.
    std::unordered_set<std::uint64_t> leftOut_;
    std::vector<std::pair<std::string, DbcAttributeValue>> defaults_;
};

DbcReadResult Reader::read()
{
    while (peek().kind != Kind::End) {
        const DbcToken keyword = lexer_.take();
        statementLine_ = keyword.line;
        statementKind_ = DbcWarningKind::StatementSkipped;
        statementSubject_ = keyword.kind == Kind::String ? std::string("\"") : std::string(keyword.text);
        try {
            statement(keyword);
        } catch (const Malformed& malformed) {
            warn(statementLine_, malformed.kind, malformed.subject);
            skipStatement();
        }
    }
    for (auto& [name, value] : defaults_) {
        for (DbcAttributeDefinition& definition : database().attributeDefinitions) {
            if (definition.name == name) definition.defaultValue = value;
        }
    }
    return std::move(result_);
}

void Reader::statement(const DbcToken& keyword)
{
    const std::string_view word = keyword.text;
    if (keyword.kind != Kind::Identifier) {
        fail();
    }
    if (word == "SG_") {
        signal();
        return;
    }
    current_.reset();
    skippingSignals_ = false;
    if (word == "VERSION") {
        version();
    } else if (word == "NS_") {
        newSymbols();
    } else if (word == "BU_") {
        nodes();
    } else if (word == "BO_") {
        message();
    } else if (word == "CM_") {
        comment();
    } else if (word == "BA_DEF_") {
        attributeDefinition();
    } else if (word == "BA_DEF_DEF_") {
        attributeDefault();
    } else if (word == "BA_") {
        attribute();
    } else if (word == "VAL_") {
        valueDescriptions();
    } else if (word == "VAL_TABLE_") {
        valueTable();
    } else if (word == "SIG_VALTYPE_") {
        signalValueType();
    } else if (word == "BO_TX_BU_") {
        transmitters();
    } else if (isDbcKeyword(word)) {
        // BS_, EV_, SIG_GROUP_, SG_MUL_VAL_, the relations and the rest: nothing the import uses.
        skipStatement();
    } else if (keyword.startsLine) {
        fail(DbcWarningKind::UnknownSection, std::string(word));
    } else {
        fail();
    }
}

void Reader::version()
{
    database().version = quoted();
}

// "NS_ :" and then the symbols a tool knows, one a line (or on the NS_ line).
void Reader::newSymbols()
{
    const std::size_t line = statementLine_;
    takeIf(":");
    while (peek().kind == Kind::Identifier) {
        const std::string_view word = peek().text;
        if (word == "BS_" || word == "BU_" || word == "BO_" || word == "VERSION") break;
        DbcLexer probe = lexer_;
        probe.take();
        const bool alone = probe.peek().kind == Kind::End || probe.peek().startsLine;
        if (peek().line != line && !alone) break;
        lexer_.take();
    }
}

void Reader::nodes()
{
    expectPunctuation(":");
    while (peek().kind == Kind::Identifier && !atKeywordLine()) {
        DbcNode node;
        node.name = identifier();
        if (namedNode(node.name)) continue;
        if (!roomIn(database().nodes)) {
            skipStatement();
            return;
        }
        nodeIndex_.emplace(node.name, database().nodes.size());
        database().nodes.push_back(std::move(node));
    }
    if (!atStatementStart()) fail();
}

void Reader::message()
{
    statementKind_ = DbcWarningKind::MessageRefused;
    skippingSignals_ = true;
    const std::uint64_t fileId = unsignedNumber();
    statementSubject_ = std::to_string(fileId);
    leftOut_.insert(fileId);
    DbcMessage message;
    message.name = identifier();
    statementSubject_ = message.name;
    expectPunctuation(":");
    const std::uint64_t dlc = unsignedNumber();
    // A tool that knows no sender may leave it out.
    message.sender = peek().kind == Kind::Identifier && !peek().startsLine ? identifier() : std::string(kDbcNoNode);
    if (!atStatementStart() && !(peek().startsLine)) fail();

    if (message.name == kIndependentSignals || fileId == 0xC0000000u) return;
    message.extended = (fileId & kDbcExtendedFlag) != 0;
    const std::uint64_t id = fileId & ~static_cast<std::uint64_t>(kDbcExtendedFlag);
    if (fileId > 0xFFFFFFFFu || id > (message.extended ? kMaxCobId29Bits : kMaxCobId11Bits) || dlc > kDbcMaxDataBytes) {
        fail();
    }
    message.id = static_cast<std::uint32_t>(id);
    message.dlc = static_cast<std::uint32_t>(dlc);
    if (messageIndex_.count(fileId) != 0) {
        // The first definition stays; what names the identifier goes to it.
        warn(statementLine_, DbcWarningKind::DuplicateMessage, dbcIdentifierText(message));
        return;
    }
    if (database().messages.size() >= kMaxDbcMessages) {
        if (!tooManyMessagesTold_) warn(statementLine_, DbcWarningKind::TooManyMessages, message.name);
        tooManyMessagesTold_ = true;
        return;
    }
    leftOut_.erase(fileId);
    messageIndex_[fileId] = database().messages.size();
    current_ = database().messages.size();
    skippingSignals_ = false;
    database().messages.push_back(std::move(message));
}

void Reader::signal()
{
    if (skippingSignals_) {
        skipStatement();
        return;
    }
    if (!current_) fail();
    DbcMessage& message = database().messages[*current_];
    statementKind_ = DbcWarningKind::SignalRefused;
    statementSubject_ = message.name;
    try {
        DbcSignal signal;
        signal.name = identifier();
        if (peek().kind == Kind::Identifier) {
            // "M", "m3" or "m3M".
            const std::string_view mux = lexer_.take().text;
            if (mux == "M") {
                signal.multiplex = DbcMultiplex::Multiplexor;
            } else if (mux.size() >= 2 && mux.front() == 'm') {
                std::string_view digits = mux.substr(1);
                signal.multiplex = DbcMultiplex::Multiplexed;
                if (digits.back() == 'M') {
                    digits.remove_suffix(1);
                    signal.multiplex = DbcMultiplex::MultiplexedMultiplexor;
                }
                const auto [end, error] =
                    std::from_chars(digits.data(), digits.data() + digits.size(), signal.multiplexValue);
                if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) fail();
            } else {
                fail();
            }
        }
        expectPunctuation(":");
        const std::uint64_t start = unsignedNumber();
        expectPunctuation("|");
        const std::uint64_t length = unsignedNumber();
        expectPunctuation("@");
        const std::uint64_t order = unsignedNumber();
        if (start >= 65536 || length < 1 || length > kDbcMaxBits || order > 1) fail();
        signal.startBit = static_cast<std::uint32_t>(start);
        signal.length = static_cast<std::uint32_t>(length);
        signal.byteOrder = order == 1 ? DbcByteOrder::Intel : DbcByteOrder::Motorola;
        if (takeIf("-")) {
            signal.isSigned = true;
        } else {
            expectPunctuation("+");
        }
        expectPunctuation("(");
        signal.factor = realNumber();
        expectPunctuation(",");
        signal.offset = realNumber();
        expectPunctuation(")");
        expectPunctuation("[");
        signal.minimum = realNumber();
        expectPunctuation("|");
        signal.maximum = realNumber();
        expectPunctuation("]");
        signal.unit = quoted();
        // The receivers stand on the signal's line, separated by commas (or blanks).
        const std::size_t line = peek().kind == Kind::End ? 0 : peek().line;
        while (!peek().startsLine && peek().kind != Kind::End && peek().line == line) {
            if (takeIf(",")) continue;
            signal.receivers.push_back(identifier());
            if (signal.receivers.size() > kMaxDbcListEntries) fail();
        }
        if (!atStatementStart() && !peek().startsLine) fail();
        // A file that names no receiver means what Vector__XXX says: no node known.
        if (signal.receivers.empty()) signal.receivers.emplace_back(kDbcNoNode);
        if (message.signalList.size() >= kMaxDbcSignalsPerMessage) {
            if (!message.signalsLeftOut) warn(statementLine_, DbcWarningKind::TooManySignals, message.name);
            message.signalsLeftOut = true;
            return;
        }
        if (!dbcSignalLayout(signal, message.dlc).withinFrame) {
            warn(statementLine_, DbcWarningKind::SignalOutsideFrame, message.name + "." + signal.name);
        }
        // The first signal of a name is the one the later statements name.
        signalIndex_.emplace(signalKey(*current_, signal.name), message.signalList.size());
        message.signalList.push_back(std::move(signal));
    } catch (const Malformed&) {
        message.signalsLeftOut = true;
        throw;
    }
}

DbcMessage* Reader::namedMessage(std::uint64_t fileId)
{
    const auto found = messageIndex_.find(fileId);
    if (found != messageIndex_.end()) return &database().messages[found->second];
    if (leftOut_.count(fileId) == 0 && fileId != 0xC0000000u) {
        DbcMessage shown;
        shown.extended = (fileId & kDbcExtendedFlag) != 0;
        shown.id = static_cast<std::uint32_t>(fileId & 0x7FFFFFFFu);
        warn(statementLine_, DbcWarningKind::UnknownMessage,
             fileId > 0xFFFFFFFFu ? std::to_string(fileId) : dbcIdentifierText(shown));
    }
    return nullptr;
}

DbcSignal* Reader::namedSignal(DbcMessage& message, const std::string& name)
{
    const auto index = static_cast<std::size_t>(&message - database().messages.data());
    const auto found = signalIndex_.find(signalKey(index, name));
    if (found != signalIndex_.end()) return &message.signalList[found->second];
    // A message that lost signals while being read is already marked.
    if (!message.signalsLeftOut) warn(statementLine_, DbcWarningKind::UnknownSignal, message.name + "." + name);
    return nullptr;
}

DbcNode* Reader::namedNode(const std::string& name)
{
    const auto found = nodeIndex_.find(name);
    return found != nodeIndex_.end() ? &database().nodes[found->second] : nullptr;
}

void Reader::comment()
{
    const DbcToken& t = peek();
    if (t.kind == Kind::String) {
        database().comment = quoted();
    } else {
        const std::string object = identifier();
        if (object == "BU_") {
            const std::string name = identifier();
            std::string text = quoted();
            if (DbcNode* node = namedNode(name)) node->comment = std::move(text);
        } else if (object == "BO_") {
            const std::uint64_t fileId = unsignedNumber();
            std::string text = quoted();
            if (DbcMessage* message = namedMessage(fileId)) message->comment = std::move(text);
        } else if (object == "SG_") {
            const std::uint64_t fileId = unsignedNumber();
            const std::string name = identifier();
            std::string text = quoted();
            if (DbcMessage* message = namedMessage(fileId)) {
                if (DbcSignal* signal = namedSignal(*message, name)) signal->comment = std::move(text);
            }
        } else if (object == "EV_") {
            identifier();
            quoted();
        } else {
            fail();
        }
    }
    endStatement();
}

void Reader::attributeDefinition()
{
    DbcAttributeDefinition definition;
    if (peek().kind == Kind::Identifier) {
        const std::string object = identifier();
        if (object == "BU_") {
            definition.object = Object::Node;
        } else if (object == "BO_") {
            definition.object = Object::Message;
        } else if (object == "SG_") {
            definition.object = Object::Signal;
        } else if (object == "EV_") {
            definition.object = Object::EnvironmentVariable;
        } else {
            fail();
        }
    }
    definition.name = quoted();
    statementSubject_ = definition.name;
    const std::string kind = identifier();
    const auto range = [&] {
        definition.minimum = std::string(expect(Kind::Number).text);
        definition.maximum = std::string(expect(Kind::Number).text);
    };
    if (kind == "INT") {
        definition.kind = DbcAttributeDefinition::Kind::Int;
        range();
    } else if (kind == "HEX") {
        definition.kind = DbcAttributeDefinition::Kind::Hex;
        range();
    } else if (kind == "FLOAT") {
        definition.kind = DbcAttributeDefinition::Kind::Float;
        range();
    } else if (kind == "STRING") {
        definition.kind = DbcAttributeDefinition::Kind::String;
    } else if (kind == "ENUM") {
        definition.kind = DbcAttributeDefinition::Kind::Enum;
        while (peek().kind == Kind::String) {
            if (!roomIn(definition.items)) fail();
            definition.items.push_back(quoted());
            if (!takeIf(",")) break;
        }
    } else {
        fail();
    }
    endStatement();
    if (!roomIn(database().attributeDefinitions)) return;
    database().attributeDefinitions.push_back(std::move(definition));
}

DbcAttributeValue Reader::attributeValue(std::string name)
{
    DbcAttributeValue value;
    value.name = std::move(name);
    if (peek().kind == Kind::String) {
        value.value = quoted();
        value.quoted = true;
    } else {
        value.value = std::string(expect(Kind::Number).text);
    }
    return value;
}

void Reader::attributeDefault()
{
    std::string name = quoted();
    statementSubject_ = name;
    DbcAttributeValue value = attributeValue(name);
    endStatement();
    if (!roomIn(defaults_)) return;
    defaults_.emplace_back(std::move(name), std::move(value));
}

void Reader::attribute()
{
    std::string name = quoted();
    statementSubject_ = name;
    std::vector<DbcAttributeValue>* owner = &database().attributes;
    bool kept = true;
    if (peek().kind == Kind::Identifier) {
        const std::string object = identifier();
        if (object == "BU_") {
            DbcNode* node = namedNode(identifier());
            if (node) owner = &node->attributes;
            kept = node != nullptr;
        } else if (object == "BO_") {
            DbcMessage* message = namedMessage(unsignedNumber());
            if (message) owner = &message->attributes;
            kept = message != nullptr;
        } else if (object == "SG_") {
            DbcMessage* message = namedMessage(unsignedNumber());
            const std::string signalName = identifier();
            DbcSignal* signal = message ? namedSignal(*message, signalName) : nullptr;
            if (signal) owner = &signal->attributes;
            kept = signal != nullptr;
        } else if (object == "EV_") {
            identifier();
            kept = false;
        } else {
            fail();
        }
    }
    DbcAttributeValue value = attributeValue(std::move(name));
    endStatement();
    if (!kept) return;
    // A second value for the same attribute replaces the first.
    for (DbcAttributeValue& existing : *owner) {
        if (existing.name == value.name) {
            existing = std::move(value);
            return;
        }
    }
    if (!roomIn(*owner, kMaxDbcAttributesPerObject)) return;
    owner->push_back(std::move(value));
}

std::vector<DbcValueName> Reader::valueNames()
{
    std::vector<DbcValueName> names;
    bool told = false;
    while (peek().kind == Kind::Number) {
        DbcValueName entry;
        entry.value = std::string(lexer_.take().text);
        entry.name = quoted();
        if (names.size() < kMaxDbcListEntries) {
            names.push_back(std::move(entry));
        } else if (!told) {
            warn(statementLine_, DbcWarningKind::TextShortened, {});
            told = true;
        }
    }
    endStatement();
    return names;
}

void Reader::valueDescriptions()
{
    if (peek().kind != Kind::Number) {
        // The values of an environment variable.
        identifier();
        valueNames();
        return;
    }
    const std::uint64_t fileId = unsignedNumber();
    const std::string name = identifier();
    std::vector<DbcValueName> names = valueNames();
    if (DbcMessage* message = namedMessage(fileId)) {
        if (DbcSignal* signal = namedSignal(*message, name)) signal->values = std::move(names);
    }
}

void Reader::valueTable()
{
    DbcValueTable table;
    table.name = identifier();
    statementSubject_ = table.name;
    table.values = valueNames();
    if (!roomIn(database().valueTables)) return;
    database().valueTables.push_back(std::move(table));
}

void Reader::signalValueType()
{
    const std::uint64_t fileId = unsignedNumber();
    const std::string name = identifier();
    takeIf(":");
    const std::uint64_t type = unsignedNumber();
    if (type > 2) fail();
    endStatement();
    if (DbcMessage* message = namedMessage(fileId)) {
        if (DbcSignal* signal = namedSignal(*message, name)) {
            signal->valueType = type == 1   ? DbcValueType::Float32
                                : type == 2 ? DbcValueType::Float64
                                            : DbcValueType::Integer;
        }
    }
}

void Reader::transmitters()
{
    const std::uint64_t fileId = unsignedNumber();
    expectPunctuation(":");
    std::vector<std::string> nodes;
    while (peek().kind == Kind::Identifier && !atKeywordLine()) {
        if (nodes.size() < kMaxDbcListEntries)
            nodes.push_back(identifier());
        else
            lexer_.take();
        takeIf(",");
    }
    endStatement();
    if (DbcMessage* message = namedMessage(fileId)) message->transmitters = std::move(nodes);
}

} // namespace

DbcReadResult readDbcBytes(std::string_view bytes)
{
    const std::string text = decodedText(bytes);
    return Reader(text).read();
}

DbcReadResult loadDbcFile(const std::filesystem::path& file)
{
    FileRead read = readFile(file, kMaxDbcFileSize);
    if (!read.read()) {
        DbcReadResult result;
        result.problem = DbcProblem{utf8FromPath(file), read.error ? read.error->reason : std::string()};
        return result;
    }
    return readDbcBytes(read.bytes);
}

} // namespace tessera

#include "core/ede/ede_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <system_error>

#include "core/bacnet/bacnet_names.h"
#include "core/base/atomic_file.h"
#include "core/base/int_conversion.h"
#include "core/base/text.h"
#include "core/base/text_decoding.h"
#include "core/platform/paths.h"

namespace tessera {
namespace {

constexpr std::size_t kFieldCount = 16; // fifteen fields and the vendor-specific rest
constexpr std::size_t kVendorField = 15;
// The seventh line is where EDE tools put the marker line.
constexpr std::size_t kMarkerLineIndex = 6;

// Fields of a data line by their number, 0 for the keyname up to the vendor-specific address.
using Fields = std::array<std::string, kFieldCount>;

bool isCommandableType(std::int32_t objectType)
{
    constexpr std::int32_t kCommandable[] = {1, 2, 4, 5, 14, 19, 30, 45, 46, 48, 54};
    return std::find(std::begin(kCommandable), std::end(kCommandable), objectType) != std::end(kCommandable);
}

// The index of the quote that closes the quoted field opening text, or npos
// when it is never closed. A doubled quote inside stands for one quote.
std::size_t closingQuote(std::string_view text)
{
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] != '"') continue;
        if (i + 1 < text.size() && text[i + 1] == '"') {
            ++i;
        } else {
            return i;
        }
    }
    return std::string_view::npos;
}

// The ';' that ends the field at the start of text, or npos. Exports write
// names with a ';' in double quotes, so a ';' inside a quoted field does not
// end it; a quote that is never closed is taken as a plain character.
std::size_t fieldEnd(std::string_view text)
{
    std::size_t from = 0;
    if (text.starts_with('"')) {
        const std::size_t close = closingQuote(text);
        if (close != std::string_view::npos) from = close + 1;
    }
    return text.find(';', from);
}

// A field trimmed, and without its double quotes when it is quoted.
std::string fieldText(std::string_view field)
{
    field = trimView(field);
    if (!field.starts_with('"')) return std::string(field);
    const std::size_t close = closingQuote(field);
    if (close == std::string_view::npos) return std::string(field);
    std::string text;
    for (std::size_t i = 1; i < close; ++i) {
        text += field[i];
        if (field[i] == '"') ++i; // the second of a doubled quote
    }
    text.append(field.substr(close + 1));
    return trim(text);
}

// The field at the start of rest, counted only when a ';' follows it.
std::string fieldBefore(std::string_view rest)
{
    const std::size_t end = fieldEnd(rest);
    return end == std::string_view::npos ? std::string() : fieldText(rest.substr(0, end));
}

// Drops the field at the start of rest; without a ';' the rest stays as it is.
void cutAfterField(std::string_view& rest)
{
    const std::size_t end = fieldEnd(rest);
    if (end != std::string_view::npos) rest = trimView(rest.substr(end + 1));
}

// The fields of a line in the standard column order. A field counts only when
// a ';' follows it; once the rest holds no ';' every later field is empty.
Fields standardFields(std::string_view line)
{
    Fields fields;
    std::string_view rest = line;
    for (std::size_t n = 0; n < kVendorField; ++n) {
        if (n > 0) cutAfterField(rest);
        fields[n] = fieldBefore(rest);
    }
    cutAfterField(rest);
    if (rest.ends_with(';')) rest = trimView(rest.substr(0, rest.size() - 1));
    fields[kVendorField] = fieldText(rest);
    return fields;
}

// Every field of a line, the last one too, whether a ';' follows it or not.
std::vector<std::string> allFields(std::string_view line)
{
    std::vector<std::string> fields;
    std::string_view rest = trimView(line);
    for (;;) {
        const std::size_t end = fieldEnd(rest);
        if (end == std::string_view::npos) {
            fields.push_back(fieldText(rest));
            return fields;
        }
        fields.push_back(fieldText(rest.substr(0, end)));
        rest = trimView(rest.substr(end + 1));
    }
}

// Column titles compared by their letters and digits only, so "device
// obj.-instance", "Object Name" and "object-name" all match.
std::string titleKey(std::string_view title)
{
    std::string key;
    for (char c : title) {
        if (c >= 'A' && c <= 'Z') {
            key += static_cast<char>(c - 'A' + 'a');
        } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            key += c;
        }
    }
    return key;
}

// The field number a column title names, or -1.
int fieldOfTitle(std::string_view title)
{
    static constexpr struct {
        std::string_view key;
        int field;
    } kTitles[] = {
        {"keyname", 0},
        {"deviceobjinstance", 1},
        {"deviceobjectinstance", 1},
        {"objectname", 2},
        {"objecttype", 3},
        {"objectinstance", 4},
        {"description", 5},
        {"presentvaluedefault", 6},
        {"minpresentvalue", 7},
        {"maxpresentvalue", 8},
        {"settable", 9},
        {"commandable", 9},
        {"supportscov", 10},
        {"supportcov", 10},
        {"hilimit", 11},
        {"lowlimit", 12},
        {"statetextreference", 13},
        {"unitcode", 14},
        {"vendorspecificaddress", 15},
    };
    const std::string key = titleKey(title);
    for (const auto& entry : kTitles) {
        if (entry.key == key) return entry.field;
    }
    return -1;
}

// The column of each field when the title line orders them differently from
// the standard layout; nullopt for the standard layout or a line whose
// titles do not name the object's name, type and instance.
using Columns = std::array<int, kFieldCount>;

std::optional<Columns> columnsByTitle(std::string_view titleLine)
{
    std::string_view line = trimView(titleLine);
    if (line.starts_with('#')) line = trimView(line.substr(1));
    Columns columns;
    columns.fill(-1);
    bool standardOrder = true;
    const std::vector<std::string> titles = allFields(line);
    for (std::size_t column = 0; column < titles.size(); ++column) {
        const int field = fieldOfTitle(titles[column]);
        if (field < 0) continue;
        if (columns[field] < 0) columns[field] = static_cast<int>(column);
        if (static_cast<std::size_t>(field) != column) standardOrder = false;
    }
    if (standardOrder || columns[2] < 0 || columns[3] < 0 || columns[4] < 0) return std::nullopt;
    return columns;
}

Fields fieldsByColumn(std::string_view line, const Columns& columns)
{
    const std::vector<std::string> values = allFields(line);
    Fields fields;
    for (std::size_t n = 0; n < kFieldCount; ++n) {
        const int column = columns[n];
        if (column >= 0 && static_cast<std::size_t>(column) < values.size()) fields[n] = values[column];
    }
    return fields;
}

EdeObject objectOf(Fields& f)
{
    EdeObject object;
    object.deviceObjInstance = strToIntDef(f[1], -1);
    object.objectName = std::move(f[2]);
    object.objectType = strToIntDef(f[3], -1);
    object.objectInstance = strToInt64Def(f[4], -1);
    object.description = std::move(f[5]);
    // A device that leaves the field empty is trusted by its object type.
    object.commandable = f[9].empty() ? isCommandableType(object.objectType) : f[9] == "Y";
    object.supportCov = upperCase(f[10]) == "Y";
    object.setKept({f[0], f[6], f[7], f[8], f[11], f[12], f[13], f[14], f[15]});
    object.importObject = true;
    object.read = true;
    object.write = object.commandable && isWritableObjectType(object.objectType);
    return object;
}

// "#mandatory" or "# mandatory..." marks the line two above the first object.
bool isMarkerLine(std::string_view line)
{
    line = trimView(line);
    // Exports that put every text in quotes quote the marker as well.
    std::string unquoted;
    if (line.starts_with('"')) {
        unquoted = fieldText(line.substr(0, fieldEnd(line)));
        line = unquoted;
    }
    if (!line.starts_with('#')) return false;
    return trimView(line.substr(1)).starts_with("mandatory");
}

// Whether a line holds ';' and ','; a spreadsheet that saved the file with
// commas leaves no ';' in the lines.
struct Separators {
    bool semicolon = false;
    bool comma = false;

    void see(std::string_view line)
    {
        semicolon = semicolon || line.find(';') != std::string_view::npos;
        comma = comma || line.find(',') != std::string_view::npos;
    }
    bool commasOnly() const { return comma && !semicolon; }
};

// What a first pass over the lines finds: how many there are, where the
// objects begin (two below the marker on the seventh line, else two below the
// last marker line anywhere) and the separators of the whole file.
struct Layout {
    std::size_t lines = 0;
    std::optional<std::size_t> dataStart;
    Separators separators;
};

Layout layoutOf(std::string_view bytes, TextEncoding unmarked)
{
    Layout layout;
    std::optional<std::size_t> lastMarker;
    bool markerOnSeventhLine = false;
    LineDecoder decoder(
        [&](std::string_view line) {
            if (isMarkerLine(line)) {
                lastMarker = layout.lines;
                markerOnSeventhLine = markerOnSeventhLine || layout.lines == kMarkerLineIndex;
            }
            layout.separators.see(line);
            ++layout.lines;
        },
        unmarked);
    decoder.feed(bytes);
    decoder.finish();
    if (markerOnSeventhLine) {
        layout.dataStart = kMarkerLineIndex + 2;
    } else if (lastMarker) {
        layout.dataStart = *lastMarker + 2;
    }
    return layout;
}

EdeFileContents withProblem(EdeProblemKind kind, bool commaSeparated = false)
{
    return {{}, EdeProblem{kind, {}, {}, commaSeparated && kind != EdeProblemKind::CommaSeparated, 0}};
}

// The fields the import takes further: a character no file can keep in one
// of them would be lost in the tables' file.
bool usedFieldsKeepable(const Fields& fields)
{
    for (std::size_t field : {2u, 3u, 4u, 5u, 9u}) {
        if (unkeepableCharacter(fields[field])) return false;
    }
    return true;
}

// Two passes over the decoded lines, none of them kept: the memory stays
// with the objects listed.
EdeFileContents readEdeText(std::string_view bytes, TextEncoding unmarked)
{
    const Layout layout = layoutOf(bytes, unmarked);
    // Every reason that applies: a file saved with commas may lack its marker line too.
    if (layout.lines <= kMarkerLineIndex) {
        return withProblem(EdeProblemKind::TooFewLines, layout.separators.commasOnly());
    }
    if (!layout.dataStart) return withProblem(EdeProblemKind::NoMarker, layout.separators.commasOnly());
    const std::size_t start = *layout.dataStart;

    EdeFileContents contents;
    // Room for every line that may hold an object, taken once: growing by
    // doubling left up to half of it unused. Never more than a large device
    // needs, whatever a file of empty lines claims.
    constexpr std::size_t kLargestReserve = 1 << 17;
    contents.objects.reserve(std::min(layout.lines > start ? layout.lines - start : 0, kLargestReserve));
    std::optional<Columns> columns;
    Separators dataSeparators;
    std::optional<std::size_t> unkeepableLine;
    std::size_t index = 0;
    LineDecoder decoder(
        [&](std::string_view text) {
            const std::size_t i = index++;
            if (unkeepableLine) return;
            if (i + 1 == start) columns = columnsByTitle(text);
            if (i < start) return;
            dataSeparators.see(text);
            const std::string_view line = trimView(text);
            if (line.empty()) return;
            Fields fields = columns ? fieldsByColumn(line, *columns) : standardFields(line);
            if (!usedFieldsKeepable(fields)) {
                unkeepableLine = i + 1;
                return;
            }
            EdeObject object = objectOf(fields);
            if (isServedObjectType(object.objectType)) contents.objects.push_back(std::move(object));
        },
        unmarked);
    decoder.feed(bytes);
    decoder.finish();
    if (unkeepableLine) {
        EdeFileContents refused = withProblem(EdeProblemKind::UnkeepableCharacter);
        refused.problem->line = *unkeepableLine;
        return refused;
    }
    if (contents.objects.empty()) {
        return withProblem(dataSeparators.commasOnly() ? EdeProblemKind::CommaSeparated
                                                       : EdeProblemKind::NoListedObject);
    }
    // Many lines of objects the converter does not serve: their room goes back.
    if (contents.objects.size() < contents.objects.capacity() / 8 * 7) contents.objects.shrink_to_fit();
    return contents;
}

} // namespace

EdeFileContents readEdeBytes(std::string_view bytes)
{
    // Device makers' tools write UTF-8 without a mark as well.
    const bool marked = detectEncoding(bytes).bomLength > 0;
    const TextEncoding unmarked = !marked && isUtf8BeyondAscii(bytes) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    return readEdeText(bytes, unmarked);
}

EdeFileContents loadEdeFile(const std::filesystem::path& file)
{
    std::string reason;
    std::optional<std::string> bytes;
    std::error_code ignored;
    // A folder opens as a stream on some systems and then reads as nothing.
    if (std::filesystem::is_directory(file, ignored)) {
        reason = std::generic_category().message(EISDIR);
    } else {
        // No device's file comes near this size; a larger one is refused unread.
        FileRead read = readFile(file, kMaxEdeFileSize);
        if (read.read()) {
            bytes = std::move(read.bytes);
        } else {
            reason = read.error ? read.error->reason : std::string();
        }
    }
    EdeFileContents contents = bytes ? readEdeBytes(*bytes) : withProblem(EdeProblemKind::CannotOpen);
    if (contents.problem) {
        contents.problem->file = utf8FromPath(file);
        if (!bytes) contents.problem->reason = reason;
    }
    return contents;
}

} // namespace tessera

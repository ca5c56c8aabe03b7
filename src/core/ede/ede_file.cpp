#include "core/ede/ede_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <map>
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
// A device's own line names it.
constexpr std::int32_t kDeviceObjectType = 8;

// Fields of a data line by their number, 0 for the keyname up to the vendor-specific address.
using Fields = std::array<std::string, kFieldCount>;

bool isCommandableType(std::int32_t objectType)
{
    constexpr std::int32_t kCommandable[] = {1, 2, 4, 5, 14, 19, 30, 45, 46, 48, 54};
    return std::find(std::begin(kCommandable), std::end(kCommandable), objectType) != std::end(kCommandable);
}

// Blanks at both ends of a text, the separator excepted: in a file
// separated by tabs, a tab is a field's end, not a blank.
std::string_view trimAround(std::string_view text, char separator)
{
    const auto blank = [separator](char c) { return static_cast<unsigned char>(c) <= 32 && c != separator; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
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

// The separator that ends the field at the start of text, or npos. Exports
// write names holding the separator in double quotes, so a separator inside
// a quoted field does not end it; a quote that is never closed is taken as a
// plain character.
std::size_t fieldEnd(std::string_view text, char separator)
{
    std::size_t from = 0;
    if (text.starts_with('"')) {
        const std::size_t close = closingQuote(text);
        if (close != std::string_view::npos) from = close + 1;
    }
    return text.find(separator, from);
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

// The field at the start of rest, counted only when a separator follows it.
std::string fieldBefore(std::string_view rest, char separator)
{
    const std::size_t end = fieldEnd(rest, separator);
    return end == std::string_view::npos ? std::string() : fieldText(rest.substr(0, end));
}

// Drops the field at the start of rest; without a separator the rest stays as it is.
void cutAfterField(std::string_view& rest, char separator)
{
    const std::size_t end = fieldEnd(rest, separator);
    if (end != std::string_view::npos) rest = trimAround(rest.substr(end + 1), separator);
}

// The fields of a line in the standard column order. A field counts only when
// a separator follows it; once the rest holds none every later field is empty.
Fields standardFields(std::string_view line, char separator)
{
    Fields fields;
    std::string_view rest = line;
    for (std::size_t n = 0; n < kVendorField; ++n) {
        if (n > 0) cutAfterField(rest, separator);
        fields[n] = fieldBefore(rest, separator);
    }
    cutAfterField(rest, separator);
    if (rest.ends_with(separator)) rest = trimAround(rest.substr(0, rest.size() - 1), separator);
    fields[kVendorField] = fieldText(rest);
    return fields;
}

// Every field of a line, the last one too, whether a separator follows it or not.
std::vector<std::string> allFields(std::string_view line, char separator)
{
    std::vector<std::string> fields;
    std::string_view rest = trimAround(line, separator);
    for (;;) {
        const std::size_t end = fieldEnd(rest, separator);
        if (end == std::string_view::npos) {
            fields.push_back(fieldText(rest));
            return fields;
        }
        fields.push_back(fieldText(rest.substr(0, end)));
        rest = trimAround(rest.substr(end + 1), separator);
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

// The separators a field may end with, in the order a tie is decided.
constexpr char kSeparators[] = {';', '\t', ','};

// The column of each field, -1 for a field no title names.
using Columns = std::array<int, kFieldCount>;

// What a line says read as column titles, at the separator where it names
// the most standard columns.
struct TitleReading {
    char separator = ';';
    std::size_t named = 0;
    Columns columns{};
    bool standardOrder = true;

    // It names the three columns an object is listed by.
    bool isTitleLine() const { return columns[2] >= 0 && columns[3] >= 0 && columns[4] >= 0; }
};

TitleReading titleReading(std::string_view line)
{
    line = trimView(line);
    if (line.starts_with('#')) line = trimView(line.substr(1));
    TitleReading best;
    best.columns.fill(-1);
    for (char separator : kSeparators) {
        // Only a separator the line holds can split it into several titles.
        if (line.find(separator) == std::string_view::npos && separator != kSeparators[0]) continue;
        TitleReading reading;
        reading.separator = separator;
        reading.columns.fill(-1);
        const std::vector<std::string> titles = allFields(line, separator);
        for (std::size_t column = 0; column < titles.size(); ++column) {
            const int field = fieldOfTitle(titles[column]);
            if (field < 0) continue;
            ++reading.named;
            if (reading.columns[field] < 0) reading.columns[field] = static_cast<int>(column);
            if (static_cast<std::size_t>(field) != column) reading.standardOrder = false;
        }
        if (reading.named > best.named) best = reading;
    }
    return best;
}

// The separator at which a marker line splits into the most "mandatory" and
// "optional" fields, or nullopt when it splits into one such field at most.
std::optional<char> markerSeparator(std::string_view line)
{
    std::optional<char> best;
    std::size_t most = 1;
    for (char separator : kSeparators) {
        std::size_t marks = 0;
        for (const std::string& field : allFields(trimView(line), separator)) {
            const std::string key = titleKey(field);
            if (key == "mandatory" || key == "optional") ++marks;
        }
        if (marks > most) {
            most = marks;
            best = separator;
        }
    }
    return best;
}

// How the object lines are split: at which separator, and by the columns of
// a title line that orders them differently from the standard layout.
struct LineLayout {
    char separator = ';';
    std::optional<Columns> columns;
};

LineLayout lineLayout(std::string_view titleLine, std::optional<char> markerSplit)
{
    const TitleReading reading = titleReading(titleLine);
    LineLayout layout;
    if (reading.named == 0) {
        layout.separator = markerSplit.value_or(';');
        return layout;
    }
    layout.separator = reading.separator;
    // Titles in the standard places, however few, leave the standard reading;
    // titles elsewhere are followed only where they name what an object is listed by.
    if (!reading.standardOrder && reading.isTitleLine()) layout.columns = reading.columns;
    return layout;
}

Fields fieldsByColumn(std::string_view line, const Columns& columns, char separator)
{
    const std::vector<std::string> values = allFields(line, separator);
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
    object.objectName = edeBlankedText(f[2]);
    object.objectType = strToIntDef(f[3], -1);
    object.objectInstance = strToInt64Def(f[4], -1);
    object.description = edeBlankedText(f[5]);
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
        unquoted = fieldText(line.substr(0, fieldEnd(line, ';')));
        line = unquoted;
    }
    if (!line.starts_with('#')) return false;
    return trimView(line.substr(1)).starts_with("mandatory");
}

// What a first pass over the lines finds: how many there are and where the
// objects begin: two below the marker on the seventh line, else two below
// the last marker line anywhere, else below the first title line.
struct Layout {
    std::size_t lines = 0;
    std::optional<std::size_t> dataStart;
    bool byMarker = false;
};

Layout layoutOf(std::string_view bytes, TextEncoding unmarked)
{
    Layout layout;
    std::optional<std::size_t> lastMarker;
    std::optional<std::size_t> firstTitles;
    bool markerOnSeventhLine = false;
    LineDecoder decoder(
        [&](std::string_view line) {
            if (isMarkerLine(line)) {
                lastMarker = layout.lines;
                markerOnSeventhLine = markerOnSeventhLine || layout.lines == kMarkerLineIndex;
            } else if (!firstTitles && !lastMarker && titleReading(line).isTitleLine()) {
                // Once a marker is seen, the marker decides: no more lines are read as titles.
                firstTitles = layout.lines;
            }
            ++layout.lines;
        },
        unmarked);
    decoder.feed(bytes);
    decoder.finish();
    layout.byMarker = lastMarker.has_value();
    if (markerOnSeventhLine) {
        layout.dataStart = kMarkerLineIndex + 2;
    } else if (lastMarker) {
        layout.dataStart = *lastMarker + 2;
    } else if (firstTitles) {
        layout.dataStart = *firstTitles + 1;
    }
    return layout;
}

EdeFileContents withProblem(EdeProblemKind kind)
{
    return {{}, {}, EdeProblem{kind, {}, {}, 0}};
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

// The devices of the listed objects, named by their device objects' lines.
class DeviceList {
public:
    void seeDeviceObject(const EdeObject& device)
    {
        // One name per device; a file of nothing but device lines keeps no more.
        if (device.objectInstance < 0 || device.objectInstance > INT32_MAX || device.objectName.empty()) return;
        names_.try_emplace(static_cast<std::int32_t>(device.objectInstance), device.objectName);
    }
    void seeListed(const EdeObject& object)
    {
        const auto [at, added] = index_.try_emplace(object.deviceObjInstance, devices_.size());
        if (added) devices_.push_back({object.deviceObjInstance, {}, 0});
        ++devices_[at->second].objects;
    }
    std::vector<EdeDevice> devices()
    {
        for (EdeDevice& device : devices_) {
            if (const auto name = names_.find(device.instance); name != names_.end()) device.name = name->second;
        }
        return std::move(devices_);
    }

private:
    std::vector<EdeDevice> devices_;
    std::map<std::int32_t, std::size_t> index_;
    std::map<std::int32_t, std::string> names_;
};

// Two passes over the decoded lines, none of them kept: the memory stays
// with the objects listed.
EdeFileContents readEdeText(std::string_view bytes, TextEncoding unmarked)
{
    const Layout layout = layoutOf(bytes, unmarked);
    if (!layout.dataStart) return withProblem(EdeProblemKind::NoStart);
    const std::size_t start = *layout.dataStart;

    EdeFileContents contents;
    // Room for every line that may hold an object, taken once: growing by
    // doubling left up to half of it unused. Never more than a large device
    // needs, whatever a file of empty lines claims.
    constexpr std::size_t kLargestReserve = 1 << 17;
    contents.objects.reserve(std::min(layout.lines > start ? layout.lines - start : 0, kLargestReserve));
    std::optional<char> markerSplit;
    LineLayout lines;
    DeviceList devices;
    std::optional<std::size_t> unkeepableLine;
    std::size_t index = 0;
    LineDecoder decoder(
        [&](std::string_view text) {
            const std::size_t i = index++;
            if (unkeepableLine) return;
            if (layout.byMarker && i + 2 == start) markerSplit = markerSeparator(text);
            if (i + 1 == start) lines = lineLayout(text, markerSplit);
            if (i < start) return;
            const std::string_view line = trimAround(text, lines.separator);
            if (line.empty()) return;
            Fields fields = lines.columns ? fieldsByColumn(line, *lines.columns, lines.separator)
                                          : standardFields(line, lines.separator);
            if (!usedFieldsKeepable(fields)) {
                unkeepableLine = i + 1;
                return;
            }
            EdeObject object = objectOf(fields);
            if (object.objectType == kDeviceObjectType) devices.seeDeviceObject(object);
            if (!isServedObjectType(object.objectType)) return;
            devices.seeListed(object);
            contents.objects.push_back(std::move(object));
        },
        unmarked);
    decoder.feed(bytes);
    decoder.finish();
    if (unkeepableLine) {
        EdeFileContents refused = withProblem(EdeProblemKind::UnkeepableCharacter);
        refused.problem->line = *unkeepableLine;
        return refused;
    }
    if (contents.objects.empty()) return withProblem(EdeProblemKind::NoListedObject);
    contents.devices = devices.devices();
    // Many lines of objects the converter does not serve: their room goes back.
    if (contents.objects.size() < contents.objects.capacity() / 8 * 7) contents.objects.shrink_to_fit();
    return contents;
}

} // namespace

std::string edeBlankedText(std::string_view utf8)
{
    // Most texts hold no control character: they are only trimmed.
    const auto control = [&](std::size_t i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        return byte < 0x20 || byte == 0x7F ||
               (byte == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) <= 0x9F);
    };
    bool any = false;
    for (std::size_t i = 0; i < utf8.size() && !any; ++i) any = control(i);
    if (!any) return trim(utf8);
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t c = decodeNext(TextEncoding::Utf8, utf8, pos);
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) c = U' ';
        appendUtf8(out, c);
    }
    return trim(out);
}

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

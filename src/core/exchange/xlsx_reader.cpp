#include "core/exchange/xlsx_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

#include <minizip/unzip.h>
#include <pugixml.hpp>

#include "core/base/text.h"
#include "core/base/text_decoding.h"

namespace tessera {
namespace {

// ---- The ZIP archive, read from memory ----

struct MemoryArchive {
    std::string_view bytes;
    ZPOS64_T position = 0;
};

voidpf ZCALLBACK openMemory(voidpf opaque, const void*, int mode)
{
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
    auto* archive = static_cast<MemoryArchive*>(opaque);
    archive->position = 0;
    return archive;
}

uLong ZCALLBACK readMemory(voidpf, voidpf stream, void* buffer, uLong size)
{
    auto* archive = static_cast<MemoryArchive*>(stream);
    if (archive->position >= archive->bytes.size()) return 0;
    const auto count = static_cast<uLong>(std::min<ZPOS64_T>(size, archive->bytes.size() - archive->position));
    std::memcpy(buffer, archive->bytes.data() + archive->position, count);
    archive->position += count;
    return count;
}

uLong ZCALLBACK writeMemory(voidpf, voidpf, const void*, uLong)
{
    return 0;
}

ZPOS64_T ZCALLBACK tellMemory(voidpf, voidpf stream)
{
    return static_cast<MemoryArchive*>(stream)->position;
}

long ZCALLBACK seekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* archive = static_cast<MemoryArchive*>(stream);
    ZPOS64_T base = 0;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
        break;
    case ZLIB_FILEFUNC_SEEK_CUR:
        base = archive->position;
        break;
    case ZLIB_FILEFUNC_SEEK_END:
        base = archive->bytes.size();
        break;
    default:
        return -1;
    }
    if (offset > archive->bytes.size() - std::min<ZPOS64_T>(base, archive->bytes.size())) return -1;
    archive->position = base + offset;
    return 0;
}

int ZCALLBACK closeMemory(voidpf, voidpf)
{
    return 0;
}

int ZCALLBACK memoryError(voidpf, voidpf)
{
    return 0;
}

struct ZipCloser {
    void operator()(void* zip) const { unzClose(zip); }
};

// Why a part could not be had; empty text when it is not in the archive.
struct PartRead {
    std::optional<std::string> bytes;
    std::string problem;
};

class Archive {
public:
    explicit Archive(std::string_view bytes) : memory_{bytes, 0}
    {
        zlib_filefunc64_def functions{};
        functions.zopen64_file = openMemory;
        functions.zread_file = readMemory;
        functions.zwrite_file = writeMemory;
        functions.ztell64_file = tellMemory;
        functions.zseek64_file = seekMemory;
        functions.zclose_file = closeMemory;
        functions.zerror_file = memoryError;
        functions.opaque = &memory_;
        zip_.reset(unzOpen2_64("workbook", &functions));
    }

    bool opened() const { return zip_ != nullptr; }

    // A part by its name (without a leading "/"), in any letter case as the
    // package's part names are compared.
    PartRead part(const std::string& name)
    {
        if (unzLocateFile(zip_.get(), name.c_str(), 2) != UNZ_OK) return {};
        if (unzOpenCurrentFile(zip_.get()) != UNZ_OK) return {std::nullopt, name + ": cannot be unpacked"};
        std::string bytes;
        char buffer[65536];
        for (;;) {
            const int got = unzReadCurrentFile(zip_.get(), buffer, sizeof buffer);
            if (got < 0) {
                unzCloseCurrentFile(zip_.get());
                return {std::nullopt, name + ": damaged"};
            }
            if (got == 0) break;
            if (bytes.size() + static_cast<std::size_t>(got) > kMaxWorkbookPartBytes) {
                unzCloseCurrentFile(zip_.get());
                return {std::nullopt, name + ": larger than " + std::to_string(kMaxWorkbookPartBytes) + " bytes"};
            }
            bytes.append(buffer, static_cast<std::size_t>(got));
        }
        if (unzCloseCurrentFile(zip_.get()) != UNZ_OK) return {std::nullopt, name + ": damaged (checksum)"};
        return {std::move(bytes), {}};
    }

private:
    MemoryArchive memory_;
    std::unique_ptr<void, ZipCloser> zip_;
};

// ---- XML helpers: names compared without their namespace prefix ----

std::string_view localName(const char* name)
{
    const std::string_view full(name);
    const std::size_t colon = full.find(':');
    return colon == std::string_view::npos ? full : full.substr(colon + 1);
}

pugi::xml_node child(pugi::xml_node parent, std::string_view name)
{
    for (pugi::xml_node node : parent.children()) {
        if (node.type() == pugi::node_element && localName(node.name()) == name) return node;
    }
    return {};
}

template <typename Visit> void forEachChild(pugi::xml_node parent, std::string_view name, Visit visit)
{
    for (pugi::xml_node node : parent.children()) {
        if (node.type() == pugi::node_element && localName(node.name()) == name) visit(node);
    }
}

std::optional<std::string_view> attribute(pugi::xml_node node, std::string_view name)
{
    for (pugi::xml_attribute attr : node.attributes()) {
        if (localName(attr.name()) == name) return std::string_view(attr.value());
    }
    return std::nullopt;
}

pugi::xml_node documentElement(const pugi::xml_document& document)
{
    for (pugi::xml_node node : document.children()) {
        if (node.type() == pugi::node_element) return node;
    }
    return {};
}

// ---- Texts ----

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<char16_t> escapedUnit(std::string_view text)
{
    if (text.size() < 7 || text[0] != '_' || (text[1] != 'x' && text[1] != 'X') || text[6] != '_') return std::nullopt;
    int value = 0;
    for (std::size_t i = 2; i < 6; ++i) {
        const int digit = hexValue(text[i]);
        if (digit < 0) return std::nullopt;
        value = value * 16 + digit;
    }
    return static_cast<char16_t>(value);
}

// A spreadsheet's text with its "_xHHHH_" escapes (characters XML cannot
// carry, such as a carriage return) turned back into the characters; a UTF-16
// surrogate pair spans two escapes.
std::string unescapedText(std::string_view text)
{
    if (text.find('_') == std::string_view::npos) return std::string(text);
    std::string result;
    for (std::size_t i = 0; i < text.size();) {
        const std::optional<char16_t> unit = escapedUnit(text.substr(i));
        if (!unit) {
            result += text[i++];
            continue;
        }
        if (*unit >= 0xD800 && *unit <= 0xDBFF) {
            const std::optional<char16_t> low = escapedUnit(text.substr(i + 7));
            if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
                appendUtf8(result, 0x10000 + ((char32_t(*unit) - 0xD800) << 10) + (char32_t(*low) - 0xDC00));
                i += 14;
                continue;
            }
        }
        if (*unit >= 0xD800 && *unit <= 0xDFFF) {
            // Half a pair names no character: the text stays as written.
            result += text[i++];
            continue;
        }
        appendUtf8(result, *unit);
        i += 7;
    }
    return result;
}

// The text of a shared or inline string: its runs joined, without the
// phonetic guides some languages add.
std::string stringItemText(pugi::xml_node item)
{
    std::string text;
    for (pugi::xml_node node : item.children()) {
        if (node.type() != pugi::node_element) continue;
        const std::string_view name = localName(node.name());
        if (name == "t") {
            text += node.child_value();
        } else if (name == "r") {
            if (pugi::xml_node run = child(node, "t")) text += run.child_value();
        }
    }
    return unescapedText(text);
}

// A number as its shortest decimal text that reads back as the same value:
// "100" for 1E2, "0.1", never an exponent; "0" for minus zero.
std::string numberText(std::string_view stored)
{
    const std::string_view trimmed = trimView(stored);
    double value = 0;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (error != std::errc() || end != trimmed.data() + trimmed.size() || !std::isfinite(value)) {
        return std::string(stored);
    }
    if (value == 0) return "0";
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

// ---- Styles: which cell formats show a number as a date or a time ----

bool isBuiltinDateFormat(int id)
{
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

// A format code shows a date or a time when, outside its quoted texts, escaped
// characters, fill and padding characters and bracketed parts (colours,
// locales, conditions), it holds a day, month, year, hour or second code.
bool isDateFormatCode(std::string_view code)
{
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"') {
            const std::size_t close = code.find('"', i + 1);
            if (close == std::string_view::npos) return false;
            i = close;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else if (c == '[') {
            const std::size_t close = code.find(']', i + 1);
            if (close == std::string_view::npos) return false;
            // Elapsed time: [h], [mm], [ss].
            const std::string_view inside = code.substr(i + 1, close - i - 1);
            if (!inside.empty() &&
                std::all_of(inside.begin(), inside.end(),
                            [&](char k) {
                                return std::tolower(static_cast<unsigned char>(k)) ==
                                       std::tolower(static_cast<unsigned char>(inside[0]));
                            }) &&
                std::string_view("hmsHMS").find(inside[0]) != std::string_view::npos) {
                return true;
            }
            i = close;
        } else if (std::string_view("dmyhsDMYHS").find(c) != std::string_view::npos) {
            return true;
        } else if ((c == 'A' || c == 'a') && (code.substr(i, 5) == "AM/PM" || code.substr(i, 3) == "A/P" ||
                                              code.substr(i, 5) == "am/pm" || code.substr(i, 3) == "a/p")) {
            return true;
        }
    }
    return false;
}

// For each cell format of the book (a cell's "s"): whether it shows a date.
std::vector<bool> dateStyles(const pugi::xml_document& styles)
{
    const pugi::xml_node root = documentElement(styles);
    std::map<int, bool> customDate;
    forEachChild(child(root, "numFmts"), "numFmt", [&](pugi::xml_node format) {
        int id = 0;
        const std::string_view idText = attribute(format, "numFmtId").value_or("");
        if (std::from_chars(idText.data(), idText.data() + idText.size(), id).ec != std::errc()) return;
        customDate[id] = isDateFormatCode(attribute(format, "formatCode").value_or(""));
    });
    std::vector<bool> dates;
    forEachChild(child(root, "cellXfs"), "xf", [&](pugi::xml_node format) {
        int id = 0;
        const std::string_view idText = attribute(format, "numFmtId").value_or("0");
        std::from_chars(idText.data(), idText.data() + idText.size(), id);
        const auto custom = customDate.find(id);
        dates.push_back(custom != customDate.end() ? custom->second : isBuiltinDateFormat(id));
    });
    return dates;
}

// ---- Package structure ----

std::string folderOf(std::string_view part)
{
    const std::size_t slash = part.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(part.substr(0, slash + 1));
}

// A relationship's target as a part name: relative to the source's folder
// unless it starts with "/"; "." and ".." resolved.
std::string resolvedTarget(std::string_view sourceFolder, std::string_view target)
{
    std::string joined =
        target.starts_with('/') ? std::string(target.substr(1)) : std::string(sourceFolder) + std::string(target);
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= joined.size()) {
        const std::size_t slash = std::min(joined.find('/', start), joined.size());
        const std::string segment = joined.substr(start, slash - start);
        if (segment == "..") {
            if (!segments.empty()) segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = slash + 1;
    }
    std::string result;
    for (const std::string& segment : segments) result += (result.empty() ? "" : "/") + segment;
    return result;
}

std::string relationshipsOf(std::string_view part)
{
    const std::size_t slash = part.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? part : part.substr(slash + 1);
    return folderOf(part) + "_rels/" + std::string(name) + ".rels";
}

struct Relationship {
    std::string type;
    std::string target;
};

// The relationships of a part, by id; external targets are left out.
std::map<std::string, Relationship> relationships(const pugi::xml_document& document, std::string_view sourceFolder)
{
    std::map<std::string, Relationship> result;
    forEachChild(documentElement(document), "Relationship", [&](pugi::xml_node relationship) {
        if (attribute(relationship, "TargetMode").value_or("") == "External") return;
        result[std::string(attribute(relationship, "Id").value_or(""))] = {
            std::string(attribute(relationship, "Type").value_or("")),
            resolvedTarget(sourceFolder, attribute(relationship, "Target").value_or(""))};
    });
    return result;
}

bool typeEndsWith(std::string_view type, std::string_view name)
{
    return type.ends_with("/" + std::string(name));
}

Message unreadable(std::string reason)
{
    return Message{{Text::WorkbookUnreadable, std::move(reason)}};
}

// ---- Worksheets ----

struct SheetReader {
    const std::vector<std::string>& sharedStrings;
    const std::vector<bool>& dateStyle;
    WorkbookSheetCells& sheet;

    void refuse(std::size_t row, std::size_t column, std::vector<MessagePart> what)
    {
        if (sheet.refusal) return;
        Message message{{Text::WorkbookSheet, "\"" + sheet.name + "\"", Text::WorkbookRow, std::to_string(row + 1),
                         Text::WorkbookColumn, columnName(column)}};
        message.parts.insert(message.parts.end(), what.begin(), what.end());
        sheet.refusal = std::move(message);
    }

    bool isDate(pugi::xml_node cell) const
    {
        const std::string_view style = attribute(cell, "s").value_or("0");
        std::size_t index = 0;
        if (std::from_chars(style.data(), style.data() + style.size(), index).ec != std::errc()) return false;
        return index < dateStyle.size() && dateStyle[index];
    }

    // The cell's text, or nullopt when it is refused.
    std::optional<std::string> cellText(pugi::xml_node cell, std::size_t row, std::size_t column)
    {
        const std::string_view type = attribute(cell, "t").value_or("n");
        const pugi::xml_node value = child(cell, "v");
        const bool hasValue = value && *value.child_value() != '\0';
        if (type == "inlineStr") return stringItemText(child(cell, "is"));
        if (type == "s") {
            std::size_t index = 0;
            const std::string_view text = value.child_value();
            if (std::from_chars(text.data(), text.data() + text.size(), index).ec != std::errc() ||
                index >= sharedStrings.size()) {
                refuse(row, column, {std::string(" refers to a text the book does not hold.")});
                return std::nullopt;
            }
            return sharedStrings[index];
        }
        if (type == "str") return unescapedText(value.child_value());
        if (type == "b") return std::string(trimView(value.child_value()) == "1" ? "TRUE" : "FALSE");
        if (type == "e") {
            refuse(row, column, {Text::WorkbookErrorCell, std::string(value.child_value())});
            return std::nullopt;
        }
        if (type == "d") {
            refuse(row, column, {Text::WorkbookDateCell});
            return std::nullopt;
        }
        if (!hasValue) {
            if (child(cell, "f")) {
                refuse(row, column, {Text::WorkbookFormulaWithoutValue});
                return std::nullopt;
            }
            return std::string();
        }
        if (isDate(cell)) {
            refuse(row, column, {Text::WorkbookDateCell});
            return std::nullopt;
        }
        return numberText(value.child_value());
    }

    void read(const pugi::xml_document& document)
    {
        std::size_t row = 0;
        bool firstRow = true;
        forEachChild(child(documentElement(document), "sheetData"), "row", [&](pugi::xml_node rowNode) {
            if (sheet.refusal) return;
            std::size_t number = 0;
            const std::string_view r = attribute(rowNode, "r").value_or("");
            if (std::from_chars(r.data(), r.data() + r.size(), number).ec == std::errc() && number > 0) {
                row = number - 1;
            } else if (!firstRow) {
                ++row;
            }
            firstRow = false;
            std::size_t column = 0;
            bool firstCell = true;
            forEachChild(rowNode, "c", [&](pugi::xml_node cell) {
                if (sheet.refusal) return;
                const std::optional<std::size_t> at = referencedColumn(attribute(cell, "r").value_or(""));
                column = at ? *at : firstCell ? 0 : column + 1;
                firstCell = false;
                std::optional<std::string> text = cellText(cell, row, column);
                if (!text || text->empty()) return;
                if (column >= kMaxWorkbookColumns) {
                    refuse(row, column, {Text::WorkbookBeyondLastColumn});
                    return;
                }
                if (sheet.rows.size() <= row) sheet.rows.resize(row + 1);
                std::vector<std::string>& line = sheet.rows[row];
                if (line.size() <= column) line.resize(column + 1);
                line[column] = std::move(*text);
            });
        });
        if (sheet.refusal) sheet.rows.clear();
    }

    // The column of a reference such as "AB12"; nullopt without one.
    static std::optional<std::size_t> referencedColumn(std::string_view reference)
    {
        std::size_t column = 0;
        std::size_t letters = 0;
        for (char c : reference) {
            const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (upper < 'A' || upper > 'Z') break;
            column = column * 26 + static_cast<std::size_t>(upper - 'A' + 1);
            if (++letters > 3) return std::nullopt;
        }
        if (letters == 0) return std::nullopt;
        return column - 1;
    }
};

bool parse(pugi::xml_document& document, const std::string& bytes, const std::string& part, std::string& problem)
{
    const pugi::xml_parse_result parsed =
        document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (parsed) return true;
    problem = part + ": " + parsed.description() + " at offset " + std::to_string(parsed.offset);
    return false;
}

} // namespace

std::string columnName(std::size_t column)
{
    std::string letters;
    for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), char('A' + (n - 1) % 26));
    return letters;
}

bool looksLikeWorkbook(std::string_view bytes)
{
    return bytes.starts_with(std::string_view("PK\x03\x04", 4));
}

WorkbookContents readWorkbook(std::string_view bytes)
{
    WorkbookContents contents;
    const auto fail = [&contents](std::string reason) {
        contents.sheets.clear();
        contents.refusal = unreadable(std::move(reason));
        return contents;
    };
    if (bytes.size() > kMaxWorkbookBytes) return fail("larger than " + std::to_string(kMaxWorkbookBytes) + " bytes");
    Archive archive(bytes);
    if (!archive.opened()) return fail("not an Excel workbook (.xlsx)");

    // A part that must be there, parsed.
    std::string problem;
    const auto load = [&](pugi::xml_document& document, const std::string& part, bool required) {
        PartRead read = archive.part(part);
        if (!read.bytes) {
            problem = read.problem.empty() ? (required ? part + ": missing" : std::string()) : read.problem;
            return false;
        }
        return parse(document, *read.bytes, part, problem);
    };

    pugi::xml_document packageRelationships;
    if (!load(packageRelationships, "_rels/.rels", true)) return fail(problem);
    std::string workbookPart;
    for (const auto& [id, relationship] : relationships(packageRelationships, "")) {
        if (typeEndsWith(relationship.type, "officeDocument")) workbookPart = relationship.target;
    }
    if (workbookPart.empty()) return fail("not an Excel workbook (.xlsx): no workbook part");
    pugi::xml_document workbook;
    if (!load(workbook, workbookPart, true)) return fail(problem);
    pugi::xml_document workbookRelationships;
    if (!load(workbookRelationships, relationshipsOf(workbookPart), true)) return fail(problem);
    const std::map<std::string, Relationship> parts = relationships(workbookRelationships, folderOf(workbookPart));

    std::vector<std::string> sharedStrings;
    std::vector<bool> dateStyle;
    for (const auto& [id, relationship] : parts) {
        if (typeEndsWith(relationship.type, "sharedStrings")) {
            pugi::xml_document document;
            if (!load(document, relationship.target, false) && !problem.empty()) return fail(problem);
            forEachChild(documentElement(document), "si",
                         [&](pugi::xml_node item) { sharedStrings.push_back(stringItemText(item)); });
        } else if (typeEndsWith(relationship.type, "styles")) {
            pugi::xml_document document;
            if (!load(document, relationship.target, false) && !problem.empty()) return fail(problem);
            dateStyle = dateStyles(document);
        }
    }

    std::optional<std::string> failure;
    forEachChild(child(documentElement(workbook), "sheets"), "sheet", [&](pugi::xml_node sheetNode) {
        if (failure) return;
        const auto relationship = parts.find(std::string(attribute(sheetNode, "id").value_or("")));
        // Chart sheets and dialog sheets hold no cells.
        if (relationship == parts.end() || !typeEndsWith(relationship->second.type, "worksheet")) return;
        WorkbookSheetCells& sheet = contents.sheets.emplace_back();
        sheet.name = attribute(sheetNode, "name").value_or("");
        const std::string_view state = attribute(sheetNode, "state").value_or("visible");
        sheet.hidden = state == "hidden" || state == "veryHidden";
        pugi::xml_document document;
        if (!load(document, relationship->second.target, true)) {
            failure = problem;
            return;
        }
        SheetReader{sharedStrings, dateStyle, sheet}.read(document);
    });
    if (failure) return fail(*failure);
    return contents;
}

} // namespace tessera

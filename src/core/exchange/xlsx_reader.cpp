#include "core/exchange/xlsx_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

#include <minizip/unzip.h>

#include "core/base/text.h"
#include "core/base/text_decoding.h"
#include "core/exchange/cell_escapes.h"
#include "core/exchange/xml_stream.h"
#include "core/language/text_entries.h"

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
        // The size the archive states, within the limit, so the part is not
        // copied as it grows (memory reserved, not touched, costs nothing).
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip_.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK) {
            bytes.reserve(static_cast<std::size_t>(std::min<ZPOS64_T>(info.uncompressed_size, kMaxWorkbookPartBytes)));
        }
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
            if (unpacked_ + static_cast<std::size_t>(got) > kMaxWorkbookUnpackedBytes) {
                unzCloseCurrentFile(zip_.get());
                return {std::nullopt, name + ": the book's parts unpack into more than " +
                                          std::to_string(kMaxWorkbookUnpackedBytes) + " bytes"};
            }
            unpacked_ += static_cast<std::size_t>(got);
            bytes.append(buffer, static_cast<std::size_t>(got));
        }
        if (unzCloseCurrentFile(zip_.get()) != UNZ_OK) return {std::nullopt, name + ": damaged (checksum)"};
        return {std::move(bytes), {}};
    }

private:
    MemoryArchive memory_;
    std::unique_ptr<void, ZipCloser> zip_;
    // Every part unpacked so far: a part named again and again is unpacked again.
    std::size_t unpacked_ = 0;
};

// ---- Parts, read as streams ----

// A part's bytes as the stream reads them: a UTF-16 part converted to UTF-8.
std::string utf8Part(std::string bytes)
{
    const DetectedEncoding detected = detectEncoding(bytes);
    if (detected.encoding != TextEncoding::Utf16Le && detected.encoding != TextEncoding::Utf16Be) return bytes;
    std::string converted;
    for (std::size_t position = detected.bomLength; position < bytes.size();) {
        appendUtf8(converted, decodeNext(detected.encoding, bytes, position));
    }
    return converted;
}

using Token = XmlStream::Token;

// Reads a part tag by tag: take(stream, token) sees every token but End and
// Failed and returns false once it has seen enough. The problem, or an empty
// text when the part was read (or, not required, is missing).
template <typename Take> std::string streamPart(Archive& archive, const std::string& part, bool required, Take take)
{
    PartRead read = archive.part(part);
    if (!read.bytes) return read.problem.empty() ? (required ? part + ": missing" : std::string()) : read.problem;
    const std::string bytes = utf8Part(std::move(*read.bytes));
    XmlStream stream(bytes);
    for (;;) {
        const Token token = stream.next();
        if (token == Token::End) return {};
        if (token == Token::Failed) return part + ": " + stream.problem();
        if (!take(stream, token)) return {};
    }
}

// What the sheets and cells kept may take; the first take past it refuses
// the book.
class Budget {
public:
    bool take(std::size_t bytes)
    {
        if (bytes > left_) exhausted_ = true;
        if (exhausted_) return false;
        left_ -= bytes;
        return true;
    }
    bool exhausted() const { return exhausted_; }

private:
    std::size_t left_ = kMaxWorkbookCellBytes;
    bool exhausted_ = false;
};

// ---- Texts ----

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

// The most bytes a cell's value or string may take before its escapes are
// undone: an escape takes seven bytes for one code unit, so anything longer
// is longer than a cell holds.
constexpr std::size_t kMaxEscapedCellBytes = 7 * kMaxWorkbookCellLength;

// The text of a shared or inline string as it streams by: its runs joined,
// without the phonetic guides some languages add. Starts at the string's
// element (si, is); depth is that element's.
class StringItem {
public:
    explicit StringItem(std::size_t depth) : depth_(depth) {}

    void take(const XmlStream& xml, Token token)
    {
        const std::size_t depth = xml.depth();
        if (closed_) return;
        if (token == Token::EndTag && depth == depth_) closed_ = true;
        if (token == Token::StartTag) {
            if (depth == depth_ + 1 && xml.name() == "t") textDepth_ = depth;
            if (depth == depth_ + 1 && xml.name() == "r") inRun_ = true;
            if (inRun_ && depth == depth_ + 2 && xml.name() == "t") textDepth_ = depth;
        } else if (token == Token::Text) {
            if (depth == textDepth_ && !xml.appendText(text_, kMaxEscapedCellBytes)) tooLong_ = true;
        } else if (token == Token::EndTag) {
            if (depth == textDepth_) textDepth_ = 0;
            if (depth == depth_ + 1) inRun_ = false;
        }
    }
    // The text with its escapes undone; nullopt when longer than a cell holds.
    std::optional<std::string> text() const
    {
        if (tooLong_) return std::nullopt;
        std::string text = unescapedCellText(text_);
        if (cellLength(text) > kMaxWorkbookCellLength) return std::nullopt;
        return text;
    }

private:
    std::size_t depth_;
    bool closed_ = false;
    std::size_t textDepth_ = 0;
    bool inRun_ = false;
    std::string text_;
    bool tooLong_ = false;
};

// ---- Styles: which cell formats show a number as a date or a time ----

// More than a spreadsheet keeps (Excel: some 250 custom number formats).
constexpr std::size_t kMaxNumberFormats = 65536;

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

int formatId(const XmlStream& xml, std::string_view fallback)
{
    int id = 0;
    const std::string text = xml.attribute("numFmtId").value_or(std::string(fallback));
    std::from_chars(text.data(), text.data() + text.size(), id);
    return id;
}

// For each cell format of the book (a cell's "s"): whether it shows a date.
std::string readDateStyles(Archive& archive, const std::string& part, std::vector<bool>& dates)
{
    std::map<int, bool> customDate;
    std::string_view section;
    bool tooMany = false;
    std::string problem = streamPart(archive, part, false, [&](const XmlStream& xml, Token token) {
        if (token == Token::StartTag && xml.depth() == 2) section = xml.name();
        if (token == Token::EndTag && xml.depth() == 2) section = {};
        if (token != Token::StartTag || xml.depth() != 3) return true;
        if (section == "numFmts" && xml.name() == "numFmt") {
            const std::optional<std::string> idText = xml.attribute("numFmtId");
            int id = 0;
            if (!idText || std::from_chars(idText->data(), idText->data() + idText->size(), id).ec != std::errc()) {
                return true;
            }
            customDate[id] = isDateFormatCode(xml.attribute("formatCode").value_or(""));
            tooMany = customDate.size() > kMaxNumberFormats;
            return !tooMany;
        }
        if (section == "cellXfs" && xml.name() == "xf") {
            const int id = formatId(xml, "0");
            const auto custom = customDate.find(id);
            dates.push_back(custom != customDate.end() ? custom->second : isBuiltinDateFormat(id));
        }
        return true;
    });
    if (tooMany) return part + ": more than " + std::to_string(kMaxNumberFormats) + " number formats";
    return problem;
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

bool typeEndsWith(std::string_view type, std::string_view name)
{
    return type.size() > name.size() && type.ends_with(name) && type[type.size() - name.size() - 1] == '/';
}

// The relationships of a part that keep(id, type) wants, by id; external
// targets are left out.
template <typename Keep>
std::string readRelationships(Archive& archive, const std::string& part, std::string_view sourceFolder,
                              std::map<std::string, Relationship>& result, Keep keep)
{
    return streamPart(archive, part, true, [&](const XmlStream& xml, Token token) {
        if (token != Token::StartTag || xml.depth() != 2 || xml.name() != "Relationship") return true;
        if (xml.attribute("TargetMode").value_or("") == "External") return true;
        std::string id = xml.attribute("Id").value_or("");
        std::string type = xml.attribute("Type").value_or("");
        if (keep(id, type)) {
            result[std::move(id)] = {std::move(type),
                                     resolvedTarget(sourceFolder, xml.attribute("Target").value_or(""))};
        }
        return true;
    });
}

struct SheetEntry {
    std::string name;
    bool hidden = false;
    std::string relationship;
};

std::string readSheetList(Archive& archive, const std::string& part, std::vector<SheetEntry>& sheets)
{
    bool inSheets = false;
    bool tooMany = false;
    std::string problem = streamPart(archive, part, true, [&](const XmlStream& xml, Token token) {
        if (token != Token::Text && xml.depth() == 2 && xml.name() == "sheets") inSheets = token == Token::StartTag;
        if (token != Token::StartTag || !inSheets || xml.depth() != 3 || xml.name() != "sheet") return true;
        tooMany = sheets.size() == kMaxWorkbookSheets;
        if (tooMany) return false;
        const std::string state = xml.attribute("state").value_or("visible");
        sheets.push_back({xml.attribute("name").value_or(""), state == "hidden" || state == "veryHidden",
                          xml.attribute("id").value_or("")});
        return true;
    });
    if (tooMany) return part + ": more than " + std::to_string(kMaxWorkbookSheets) + " sheets";
    return problem;
}

Message unreadable(std::string reason)
{
    return Message{{Text::WorkbookUnreadable, std::move(reason)}};
}

// ---- Worksheets ----

// A cell that names a shared string: its text is taken once every sheet is
// read, so that only the strings cells name are ever held.
struct SharedCell {
    std::size_t sheet;
    std::size_t row;
    std::size_t column;
    std::size_t index;
};

// Puts a cell's text into the sheet's rows, or refuses once the budget is spent.
bool storeCell(WorkbookSheetCells& sheet, std::size_t row, std::size_t column, std::string text, Budget& budget)
{
    std::size_t cost = text.size();
    if (sheet.rows.size() <= row) cost += (row + 1 - sheet.rows.size()) * sizeof(std::vector<std::string>);
    const std::size_t width = row < sheet.rows.size() ? sheet.rows[row].size() : 0;
    if (width <= column) cost += (column + 1 - width) * sizeof(std::string);
    if (!budget.take(cost)) return false;
    if (sheet.rows.size() <= row) sheet.rows.resize(row + 1);
    std::vector<std::string>& line = sheet.rows[row];
    if (line.size() <= column) line.resize(column + 1);
    line[column] = std::move(text);
    return true;
}

void refuseCell(WorkbookSheetCells& sheet, std::size_t row, std::size_t column, std::vector<MessagePart> what)
{
    Message message{{Text::WorkbookSheet, "\"" + sheet.name + "\"", Text::WorkbookRow, std::to_string(row + 1),
                     Text::WorkbookColumn, columnName(column)}};
    message.parts.insert(message.parts.end(), what.begin(), what.end());
    sheet.refusal = std::move(message);
    sheet.pastLastRow = false;
}

void refusePastLastRow(WorkbookSheetCells& sheet)
{
    sheet.refusal = Message{{"\"" + sheet.name + "\"", Text::WorkbookRowsDropped}};
    sheet.pastLastRow = true;
}

const MessagePart kMissingText = std::string(" refers to a text the book does not hold.");

// A cell's "t": how its value is kept (a number unless it says otherwise).
enum class CellType { Number, SharedString, InlineString, FormulaString, Boolean, Error, Date };

CellType cellType(std::string_view t)
{
    if (t == "s") return CellType::SharedString;
    if (t == "inlineStr") return CellType::InlineString;
    if (t == "str") return CellType::FormulaString;
    if (t == "b") return CellType::Boolean;
    if (t == "e") return CellType::Error;
    if (t == "d") return CellType::Date;
    return CellType::Number;
}

// A cell's "s" that names no cell format.
constexpr std::size_t kNoStyle = static_cast<std::size_t>(-1);

// One worksheet part as it streams by: the cells of its sheetData, until the
// first refusal.
class SheetReader {
public:
    SheetReader(const std::vector<bool>& dateStyle, WorkbookSheetCells& sheet, std::size_t sheetIndex,
                std::vector<SharedCell>& shared, Budget& budget)
        : dateStyle_(dateStyle), sheet_(sheet), sheetIndex_(sheetIndex), shared_(shared), budget_(budget)
    {
    }

    // False once the sheet is refused or the budget spent: nothing more is read.
    bool take(const XmlStream& xml, Token token)
    {
        if (inlineString_) inlineString_->take(xml, token);
        const std::size_t depth = xml.depth();
        const std::string_view name = xml.name();
        switch (token) {
        case Token::StartTag:
            if (depth == 2 && name == "sheetData" && !sheetDataRead_) inSheetData_ = true;
            if (inSheetData_ && depth == 3 && name == "row") startRow(xml);
            if (inRow_ && depth == 4 && name == "c") startCell(xml);
            if (inCell_ && depth == 5) {
                if (name == "v" && !valueSeen_) valueSeen_ = inValue_ = true;
                if (name == "f") hasFormula_ = true;
                if (name == "is" && !inlineString_) inlineString_.emplace(depth);
            }
            return true;
        case Token::Text:
            if (inValue_ && depth == 5 && !xml.appendText(value_, kMaxEscapedCellBytes)) valueTooLong_ = true;
            return true;
        case Token::EndTag:
            if (depth == 5) inValue_ = false;
            if (inCell_ && depth == 4) return finishCell();
            if (depth == 3) inRow_ = false;
            if (inSheetData_ && depth == 2) {
                inSheetData_ = false;
                sheetDataRead_ = true;
            }
            return true;
        default:
            return true;
        }
    }

private:
    void startRow(const XmlStream& xml)
    {
        std::size_t number = 0;
        const std::string r = xml.attribute("r").value_or("");
        if (std::from_chars(r.data(), r.data() + r.size(), number).ec == std::errc() && number > 0) {
            row_ = number - 1;
        } else if (!firstRow_ && row_ != static_cast<std::size_t>(-1)) {
            ++row_;
        }
        firstRow_ = false;
        inRow_ = true;
        firstCell_ = true;
    }

    void startCell(const XmlStream& xml)
    {
        const std::optional<std::size_t> at = referencedColumn(xml.attribute("r").value_or(""));
        column_ = at ? *at : firstCell_ ? 0 : column_ + 1;
        firstCell_ = false;
        type_ = cellType(xml.attribute("t").value_or("n"));
        style_ = 0;
        const std::string style = xml.attribute("s").value_or("0");
        if (std::from_chars(style.data(), style.data() + style.size(), style_).ec != std::errc()) style_ = kNoStyle;
        value_.clear();
        valueSeen_ = inValue_ = hasFormula_ = valueTooLong_ = false;
        inlineString_.reset();
        inCell_ = true;
    }

    bool isDate() const { return style_ < dateStyle_.size() && dateStyle_[style_]; }

    bool refuse(std::vector<MessagePart> what)
    {
        refuseCell(sheet_, row_, column_, std::move(what));
        return false;
    }

    // A cell with a value that no table could take: below the last row a
    // table's sheet has, right of its last column.
    std::optional<bool> outside()
    {
        if (row_ >= kMaxWorkbookRows) {
            refusePastLastRow(sheet_);
            return false;
        }
        if (column_ >= kMaxWorkbookColumns) return refuse({Text::WorkbookBeyondLastColumn});
        return std::nullopt;
    }

    bool keep(std::string text)
    {
        if (text.empty()) return true;
        if (const std::optional<bool> refused = outside()) return *refused;
        if (cellLength(text) > kMaxWorkbookCellLength) return refuse({Text::WorkbookCellTooLong});
        return storeCell(sheet_, row_, column_, std::move(text), budget_);
    }

    // The cell's text, kept; false when it is refused.
    bool finishCell()
    {
        inCell_ = false;
        if (type_ == CellType::InlineString) {
            const std::optional<std::string> text = inlineString_ ? inlineString_->text() : std::string();
            inlineString_.reset();
            return text ? keep(*text) : refuse({Text::WorkbookCellTooLong});
        }
        if (valueTooLong_) return refuse({Text::WorkbookCellTooLong});
        if (type_ == CellType::SharedString) {
            std::size_t index = 0;
            if (std::from_chars(value_.data(), value_.data() + value_.size(), index).ec != std::errc()) {
                return refuse({kMissingText});
            }
            // Taken for a value, even should the string be empty.
            if (const std::optional<bool> refused = outside()) return *refused;
            if (!budget_.take(sizeof(SharedCell))) return false;
            shared_.push_back({sheetIndex_, row_, column_, index});
            return true;
        }
        if (type_ == CellType::FormulaString) return keep(unescapedCellText(value_));
        if (type_ == CellType::Boolean) return keep(trimView(value_) == "1" ? "TRUE" : "FALSE");
        if (type_ == CellType::Error) return refuse({Text::WorkbookErrorCell, value_});
        if (type_ == CellType::Date) return refuse({Text::WorkbookDateCell});
        if (value_.empty()) return hasFormula_ ? refuse({Text::WorkbookFormulaWithoutValue}) : true;
        if (isDate()) return refuse({Text::WorkbookDateCell});
        return keep(numberText(value_));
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

    const std::vector<bool>& dateStyle_;
    WorkbookSheetCells& sheet_;
    std::size_t sheetIndex_;
    std::vector<SharedCell>& shared_;
    Budget& budget_;
    bool inSheetData_ = false;
    bool sheetDataRead_ = false;
    bool inRow_ = false;
    bool firstRow_ = true;
    std::size_t row_ = 0;
    bool inCell_ = false;
    bool firstCell_ = true;
    std::size_t column_ = 0;
    CellType type_ = CellType::Number;
    std::size_t style_ = 0;
    std::string value_;
    bool valueSeen_ = false;
    bool inValue_ = false;
    bool valueTooLong_ = false;
    bool hasFormula_ = false;
    std::optional<StringItem> inlineString_;
};

// ---- Shared strings, for the cells that name them ----

// The texts of the shared strings the cells name (indices ascending, each
// once), read up to the last of them: nullopt for one the book does not hold
// or one longer than a cell holds (tooLong).
std::string readSharedStrings(Archive& archive, const std::string& part, const std::vector<std::size_t>& wanted,
                              std::vector<std::optional<std::string>>& texts, std::vector<bool>& tooLong,
                              Budget& budget)
{
    texts.assign(wanted.size(), std::nullopt);
    tooLong.assign(wanted.size(), false);
    if (part.empty() || wanted.empty()) return {};
    std::size_t index = 0;
    std::size_t next = 0;
    std::optional<StringItem> item;
    return streamPart(archive, part, false, [&](const XmlStream& xml, Token token) {
        if (item) item->take(xml, token);
        if (xml.depth() != 2 || xml.name() != "si") return true;
        if (token == Token::StartTag && wanted[next] == index) item.emplace(2);
        if (token != Token::EndTag) return true;
        if (item) {
            texts[next] = item->text();
            tooLong[next] = !texts[next];
            item.reset();
            if (texts[next] && !budget.take(texts[next]->size())) return false;
            ++next;
        }
        ++index;
        return next < wanted.size();
    });
}

// Each cell that names a shared string takes its text; the first that
// cannot be taken refuses its sheet, before any refusal of a cell after it.
void takeSharedStrings(std::vector<WorkbookSheetCells>& sheets, const std::vector<SharedCell>& cells,
                       const std::vector<std::size_t>& wanted, const std::vector<std::optional<std::string>>& texts,
                       const std::vector<bool>& tooLong, Budget& budget)
{
    std::vector<bool> settled(sheets.size(), false);
    for (const SharedCell& cell : cells) {
        WorkbookSheetCells& sheet = sheets[cell.sheet];
        if (settled[cell.sheet]) continue;
        const std::size_t at =
            static_cast<std::size_t>(std::lower_bound(wanted.begin(), wanted.end(), cell.index) - wanted.begin());
        if (!texts[at]) {
            refuseCell(sheet, cell.row, cell.column,
                       {tooLong[at] ? MessagePart(Text::WorkbookCellTooLong) : kMissingText});
            settled[cell.sheet] = true;
        } else if (!sheet.refusal && !texts[at]->empty()) {
            if (!storeCell(sheet, cell.row, cell.column, *texts[at], budget)) return;
        }
    }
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
    const std::string tooLarge =
        "its sheets hold more than " + std::to_string(kMaxWorkbookCellBytes) + " bytes of cells";

    std::map<std::string, Relationship> package;
    std::string problem =
        readRelationships(archive, "_rels/.rels", "", package, [](const std::string&, const std::string& type) {
            return typeEndsWith(type, "officeDocument");
        });
    if (!problem.empty()) return fail(problem);
    if (package.empty()) return fail("not an Excel workbook (.xlsx): no workbook part");
    const std::string workbookPart = package.begin()->second.target;

    std::vector<SheetEntry> entries;
    if (problem = readSheetList(archive, workbookPart, entries); !problem.empty()) return fail(problem);
    std::vector<std::string> sheetIds;
    for (const SheetEntry& entry : entries) sheetIds.push_back(entry.relationship);
    std::sort(sheetIds.begin(), sheetIds.end());
    std::map<std::string, Relationship> parts;
    std::string sharedStringsPart;
    std::string stylesPart;
    problem = readRelationships(archive, relationshipsOf(workbookPart), folderOf(workbookPart), parts,
                                [&](const std::string& id, const std::string& type) {
                                    return std::binary_search(sheetIds.begin(), sheetIds.end(), id) ||
                                           typeEndsWith(type, "sharedStrings") || typeEndsWith(type, "styles");
                                });
    if (!problem.empty()) return fail(problem);
    for (const auto& [id, relationship] : parts) {
        if (typeEndsWith(relationship.type, "sharedStrings") && sharedStringsPart.empty()) {
            sharedStringsPart = relationship.target;
        }
        if (typeEndsWith(relationship.type, "styles") && stylesPart.empty()) stylesPart = relationship.target;
    }

    std::vector<bool> dateStyle;
    if (!stylesPart.empty()) {
        if (problem = readDateStyles(archive, stylesPart, dateStyle); !problem.empty()) return fail(problem);
    }

    Budget budget;
    std::vector<SharedCell> shared;
    for (const SheetEntry& entry : entries) {
        const auto relationship = parts.find(entry.relationship);
        // Chart sheets and dialog sheets hold no cells.
        if (relationship == parts.end() || !typeEndsWith(relationship->second.type, "worksheet")) continue;
        if (!budget.take(sizeof(WorkbookSheetCells) + entry.name.size())) return fail(tooLarge);
        WorkbookSheetCells& sheet = contents.sheets.emplace_back();
        sheet.name = entry.name;
        sheet.hidden = entry.hidden;
        SheetReader reader(dateStyle, sheet, contents.sheets.size() - 1, shared, budget);
        problem = streamPart(archive, relationship->second.target, true,
                             [&](const XmlStream& xml, Token token) { return reader.take(xml, token); });
        if (!problem.empty()) return fail(problem);
        if (budget.exhausted()) return fail(tooLarge);
    }

    std::vector<std::size_t> wanted;
    for (const SharedCell& cell : shared) wanted.push_back(cell.index);
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    std::vector<std::optional<std::string>> texts;
    std::vector<bool> tooLong;
    problem = readSharedStrings(archive, sharedStringsPart, wanted, texts, tooLong, budget);
    if (!problem.empty()) return fail(problem);
    takeSharedStrings(contents.sheets, shared, wanted, texts, tooLong, budget);
    if (budget.exhausted()) return fail(tooLarge);
    for (WorkbookSheetCells& sheet : contents.sheets) {
        if (sheet.refusal) sheet.rows.clear();
    }
    return contents;
}

} // namespace tessera

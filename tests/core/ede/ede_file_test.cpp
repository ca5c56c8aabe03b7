#include "core/ede/ede_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/bacnet/bacnet_names.h"
#include "core/platform/paths.h"
#include "test_folder.h"

namespace tessera {
namespace {

using Lines = std::vector<std::string>;

std::string keptJoined(const EdeObject& object, std::initializer_list<EdeKept> fields)
{
    std::string joined;
    for (EdeKept field : fields) joined += std::string(object.kept(field)) + "|";
    joined.pop_back();
    return joined;
}

const std::string kMarker = "#mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;optional;optional;"
                            "optional;optional;optional;optional;optional;optional;optional";
const std::string kTitles = "# keyname;device obj.-instance;object-name;object-type;object-instance;description;"
                            "present-value-default;min-present-value;max-present-value;settable;supports COV;"
                            "hi-limit;low-limit;state-text-reference;unit-code;vendor-specific-address";

std::string joined(const Lines& lines)
{
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

Lines header(int count)
{
    Lines lines;
    for (int i = 1; i <= count; ++i) lines.push_back("HEADER_" + std::to_string(i) + ";x");
    return lines;
}

Lines concat(Lines a, const Lines& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The usual layout: six header lines, the marker on line 7, the titles on line 8.
Lines standardFile(const Lines& data)
{
    return concat(concat(header(6), {kMarker, kTitles}), data);
}

std::string analogInput(int instance)
{
    return "AI" + std::to_string(instance) + ";1;AI" + std::to_string(instance) + ";0;" + std::to_string(instance) +
           ";Temp;";
}

std::vector<int> instances(const EdeFileContents& contents)
{
    std::vector<int> result;
    for (const auto& object : contents.objects) result.push_back(object.objectInstance);
    return result;
}

// The fields the import window shows, and whether the object is commandable.
std::string summary(const EdeObject& o)
{
    return o.objectName + "|" + std::to_string(o.objectType) + "|" + std::to_string(o.objectInstance) + "|" +
           o.description + "|" + (o.commandable ? "C" : "-");
}

std::vector<std::string> summaries(const EdeFileContents& contents)
{
    std::vector<std::string> result;
    for (const auto& object : contents.objects) result.push_back(summary(object));
    return result;
}

std::optional<EdeProblemKind> problemKind(const EdeFileContents& contents)
{
    return contents.problem ? std::optional(contents.problem->kind) : std::nullopt;
}

TEST(EdeFile, FilesAsDeviceMakersToolsWriteThem)
{
    const struct {
        const char* file;
        std::vector<std::string> objects;
    } cases[] = {
        {"utf8_bom_crlf.csv",
         {"AI Vorlauf|0|1|Vorlauftemperatur Kessel 1 (°C)|-", "AO Pumpe|1|1|Drehzahl Pumpe Süd|C",
          "BI Störung|3|1|Sammelstörung|-", "BV Freigabe|5|1|Freigabe Anlage|C",
          "MSV Betriebsart|19|1|Betriebsart Heizkreis|C"}},
        {"utf16le.csv",
         {"Raumtemperatur|0|3|Raum 3.12 – Ist (°C)|-", "Sollwert Komfort|2|7|Raum 3.12 – Soll|C",
          "Zähler Wärme|46|1|Wärmemenge kWh|-"}},
        // UTF-8 without a mark; the analog input and the multi-state input
        // are settable but the write table takes no input.
        {"utf8_no_bom_lf.csv",
         {"Änderungs-Log|0|1|Zuluft nach Wärmetauscher (°C)|C", "Sollwert Zuluft|2|2|Zuluft Soll (°C)|C",
          "Störung Filter|13|3|Differenzdruck Filter|C"}},
        {"windows1252_lf.csv",
         {"Außentemperatur|0|1|Außenluft °C|-", "Rücklauf|0|2|Rücklauf Erhitzer °C|-",
          "Stufe Ventilator|14|1|Lüfterstufe|C"}},
        {"marker_on_line_5.csv",
         {"Verdichter 1|4|1|Freigabe Verdichter 1|C", "Druck HD|0|1|Hochdruck bar|-", "Betriebsstunden|45|1||C"}},
        {"quoted_fields.csv", {"Sollwert \"Komfort\"|2|2|Raum; Tag, Nacht|-", "Filter|3|9||-"}},
        // settable is the 7th column here; lines end without a ';'.
        {"thirteen_columns.csv",
         {"Ventil Bypass|1|1|Stellsignal Bypass|-", "Solldruck|2|2|Solldruck Netz|C", "Pumpe 3|4|3|Freigabe Pumpe 3|C",
          "Druck|0|4|Netzdruck|-"}},
        // Commas, every text quoted, no marker line: the title line starts the objects.
        {"comma_no_marker.csv",
         {"Raum 1.04|0|1|Ist, Fühler Wand|-", "Sollwert 1.04|2|1|Soll, Komfort|C",
          "Ventil 1.04|4|1|Heizventil, auf/zu|C"}},
        // Tabs, the empty fields between them kept.
        {"tab_separated.csv",
         {"Raumtemperatur|0|1|Kühlraum Ist|-", "Verdampferventil|1|1||C", "Abtauung|5|1|Abtauung aktiv|-"}},
        // Titles in capitals with blanks around them, no marker line.
        {"titles_in_capitals.csv", {"CO Ebene 1|0|1|CO-Konzentration|-", "Lüfter Ebene 1|4|2|Zuluftventilator|C"}},
    };
    for (const auto& c : cases) {
        const EdeFileContents contents = loadEdeFile(std::filesystem::path(TESSERA_TEST_DATA) / c.file);
        EXPECT_EQ(summaries(contents), c.objects) << c.file;
        EXPECT_FALSE(contents.problem) << c.file;
        for (const auto& object : contents.objects) {
            EXPECT_TRUE(object.importObject && object.read) << c.file << " " << object.objectName;
            EXPECT_EQ(object.write, object.commandable && isWritableObjectType(object.objectType))
                << c.file << " " << object.objectName;
        }
        if (std::string(c.file) == "thirteen_columns.csv") {
            EXPECT_EQ(contents.objects.back().kept(EdeKept::VendorSpecificAddress), "DB4.DBD12");
        }
    }
}

TEST(EdeFile, WhereTheObjectsBegin)
{
    const struct {
        const char* name;
        Lines lines;
        std::vector<int> instances;
    } cases[] = {
        {"marker on line 7: line 8 holds the titles, objects from line 9",
         concat(header(6), {kMarker, analogInput(1), analogInput(2), analogInput(3)}),
         {2, 3}},
        {"two header lines more: the search finds the marker on line 9",
         concat(header(8), {kMarker, kTitles, analogInput(1), analogInput(2)}),
         {1, 2}},
        {"two markers, neither on line 7: the later decides",
         concat(header(2),
                {kMarker, kTitles, analogInput(1), analogInput(2), analogInput(3), kMarker, kTitles, analogInput(4)}),
         {4}},
        {"a marker on line 7 is not searched past; a later marker line is read as data",
         standardFile({analogInput(1), kMarker, kTitles, analogInput(2)}),
         {1, 2}},
        {"a blank after # still marks", concat(header(6), {"# mandatory;mandatory", kTitles, analogInput(1)}), {1}},
        {"#Mandatory does not mark: the title line below it starts the objects",
         concat(header(6), {"#Mandatory;mandatory", kTitles, analogInput(1)}),
         {1}},
        {"no marker line: the objects begin below the title line",
         concat(header(3), {kTitles, analogInput(1), analogInput(2)}),
         {1, 2}},
        {"no marker line: the first title line decides, a later one is a line without an object",
         concat(header(3), {kTitles, analogInput(1), kTitles, analogInput(2)}),
         {1, 2}},
        {"a title line above the marker line does not count",
         concat(header(2), {kTitles, analogInput(1), kMarker, kTitles, analogInput(2)}),
         {2}},
        {"a title line names object-name, object-type and object-instance at least",
         concat(header(3), {"# keyname;device obj.-instance;object-name;object-type", analogInput(1)}),
         {}},
        {"the title line of a short file", {kTitles, analogInput(7)}, {7}},
    };
    for (const auto& c : cases) EXPECT_EQ(instances(readEdeBytes(joined(c.lines))), c.instances) << c.name;
}

TEST(EdeFile, FieldsOfADataLine)
{
    const struct {
        const char* name;
        std::string line;
        std::optional<std::string> object; // nullopt: not listed
    } cases[] = {
        {"a device is not listed", "D;1;Device;8;1;Controller;", std::nullopt},
        {"a schedule is not listed", "S;1;Week;17;1;Plan;", std::nullopt},
        {"an empty object type is not listed", "X;1;Name;;1;Text;", std::nullopt},
        {"an object type that is not a number is not listed", "X;1;Name;AI;1;Text;", std::nullopt},
        {"empty 10th field: an analog output is commandable", "K;1;AO1;1;5;Valve;;;;;", "AO1|1|5|Valve|C"},
        {"empty 10th field: an analog input is not", "K;1;AI1;0;5;Temp;;;;;", "AI1|0|5|Temp|-"},
        {"N in the 10th field", "K;1;AO1;1;5;Valve;;;;N;", "AO1|1|5|Valve|-"},
        {"Y in the 10th field makes even an input commandable", "K;1;AI1;0;5;Temp;;;;Y;", "AI1|0|5|Temp|C"},
        {"the 10th field counts only as a capital Y", "K;1;AO1;1;5;Valve;;;;y;", "AO1|1|5|Valve|-"},
        {"a fifth field without a ';' after it does not count", "K;1;AI1;0;5", "AI1|0|-1||-"},
        {"a fifth field with a ';' after it counts", "K;1;AI1;0;5;", "AI1|0|5||-"},
        {"blanks around fields are removed", "  K ; 1 ;  AI 1  ; 0 ; 5 ; Room temp ;", "AI 1|0|5|Room temp|-"},
        {"numbers read as hexadecimal too", "K;1;AV;$2;0x10;Set;", "AV|2|16|Set|C"},
        {"quotes removed, a ';' inside them kept, a doubled quote is one", "\"K\";1;\"A;\"\"B\"\"\";0;1;\"x;y\";",
         "A;\"B\"|0|1|x;y|-"},
        {"a quote that never closes is a plain character", "K;1;\"AI;0;1;d;", "\"AI|0|1|d|-"},
        {"control characters in a name or description become blanks",
         "K;1;Flow\ttemp\x7F"
         "1;0;1;Room\xC2\x85north\xC2\x9F;",
         "Flow temp 1|0|1|Room north|-"},
    };
    for (const auto& c : cases) {
        const EdeFileContents contents = readEdeBytes(joined(standardFile({c.line})));
        const auto& objects = contents.objects;
        EXPECT_EQ(objects.empty() ? std::nullopt : std::optional(summary(objects.front())), c.object) << c.name;
    }

    const EdeFileContents full =
        readEdeBytes(joined(standardFile({"KEY; 504 ;AI;0;1;d;20;0;100;N;y;90;10;st;62; DB1 ; extra ;"})));
    ASSERT_EQ(full.objects.size(), 1u);
    const EdeObject& o = full.objects.front();
    EXPECT_EQ(o.kept(EdeKept::Keyname), "KEY");
    EXPECT_EQ(o.deviceObjInstance, 504);
    EXPECT_EQ(keptJoined(o, {EdeKept::PresentValueDefault, EdeKept::MinPresentValue, EdeKept::MaxPresentValue}),
              "20|0|100");
    EXPECT_TRUE(o.supportCov) << "supports COV is read without regard to case";
    EXPECT_EQ(keptJoined(o, {EdeKept::HiLimit, EdeKept::LowLimit, EdeKept::StateTextReference, EdeKept::UnitCode}),
              "90|10|st|62");
    EXPECT_EQ(o.kept(EdeKept::VendorSpecificAddress), "DB1 ; extra") << "the rest of the line without its last ';'";
}

TEST(EdeFile, ColumnsFollowATitleLineThatReordersThem)
{
    const Lines reordered =
        concat(header(6), {kMarker, "#Object Type;Object Instance;Object Name;Commandable;Description",
                           "1;3;Damper;N;Supply air", "2;4;Setpoint;;Room"});
    EXPECT_EQ(summaries(readEdeBytes(joined(reordered))),
              (std::vector<std::string>{"Damper|1|3|Supply air|-", "Setpoint|2|4|Room|C"}));

    // Titles in the standard places, however few, leave the standard reading.
    const Lines shortTitles = concat(
        header(6), {kMarker, "# keyname;device obj.-instance;object-name;object-type;object-instance", "K;1;AI1;0;5"});
    EXPECT_EQ(summaries(readEdeBytes(joined(shortTitles))), (std::vector<std::string>{"AI1|0|-1||-"}));
}

TEST(EdeFile, AFileWithoutObjectsSaysWhy)
{
    const struct {
        const char* name;
        std::string text;
        std::optional<EdeProblemKind> kind;
    } cases[] = {
        {"an empty file", "", EdeProblemKind::NoStart},
        {"neither a marker nor a title line", joined(Lines(8, "K,1,AI1,0,1,Temp,")), EdeProblemKind::NoStart},
        {"a marker on line 5 of six lines", joined(concat(header(4), {kMarker, analogInput(1)})),
         EdeProblemKind::NoListedObject},
        {"the marker on the last of seven lines", joined(concat(header(6), {kMarker})), EdeProblemKind::NoListedObject},
        {"the marker on the last line", joined(concat(header(8), {kMarker})), EdeProblemKind::NoListedObject},
        {"a title line on the last line", joined(concat(header(8), {kTitles})), EdeProblemKind::NoListedObject},
        {"only a device and a schedule", joined(standardFile({"D;1;Dev;8;1;;", "S;1;Plan;17;1;;"})),
         EdeProblemKind::NoListedObject},
        {"objects found", joined(standardFile({analogInput(1)})), std::nullopt},
    };
    for (const auto& c : cases) {
        const EdeFileContents contents = readEdeBytes(c.text);
        EXPECT_EQ(problemKind(contents), c.kind) << c.name;
        if (c.kind) {
            EXPECT_TRUE(contents.objects.empty()) << c.name;
        }
    }
}

// The separator is the one at which the line above the objects names the
// most columns; data lines never decide, so commas in a semicolon file's
// descriptions split nothing.
TEST(EdeFile, TheTitleLineDecidesTheSeparator)
{
    const struct {
        const char* name;
        Lines lines;
        std::vector<std::string> objects;
    } cases[] = {
        {"semicolons, commas in the descriptions",
         concat(header(6), {kMarker, kTitles, "K;1;AI1;0;1;Room, north;", "K;1;AV1;2;2;a,b,c;"}),
         {"AI1|0|1|Room, north|-", "AV1|2|2|a,b,c|C"}},
        {"commas, semicolons in the descriptions",
         {"# keyname,device obj.-instance,object-name,object-type,object-instance,description,settable",
          "K,1,AI1,0,1,Room; north,N", "K,1,AO1,1,2,\"Valve, main\",Y"},
         {"AI1|0|1|Room; north|-", "AO1|1|2|Valve, main|C"}},
        {"a marker line with commas above titles no tool names",
         concat(header(6), {"#mandatory,mandatory,mandatory,mandatory,mandatory,optional",
                            "# Schl\xC3\xBCssel,Ger\xC3\xA4t", "K,1,AI1,0,1,Temp,"}),
         {"AI1|0|1|Temp|-"}},
    };
    for (const auto& c : cases) EXPECT_EQ(summaries(readEdeBytes(joined(c.lines))), c.objects) << c.name;
}

// A project's file lists the objects of many devices: each keeps its device,
// and the devices are listed in the order of their first object, named by
// their device lines.
TEST(EdeFile, TheDevicesOfAFile)
{
    const EdeFileContents contents = loadEdeFile(std::filesystem::path(TESSERA_TEST_DATA) / "several_devices.csv");
    std::vector<std::string> objects;
    for (const EdeObject& o : contents.objects)
        objects.push_back(std::to_string(o.deviceObjInstance) + " " + o.objectName);
    EXPECT_EQ(objects, (std::vector<std::string>{"1050 Vorlauf", "1050 Sollwert Vorlauf", "2001 Raum 2.11",
                                                 "1050 Rücklauf", "2001 Fenster 2.11", "-1 Sommerbetrieb"}));
    // The device 3300 lists no object of its own, so the import has nothing to address for it.
    EXPECT_EQ(contents.devices,
              (std::vector<EdeDevice>{{1050, "BC-200 Kessel", 3}, {2001, "RU-7 Raum 2.11", 2}, {-1, "", 1}}));
}

// A field the import uses that holds a character no file can keep would be
// cut in the tables' file: the file is refused, naming its line. The fields
// the import does not use are its maker's business.
TEST(EdeFile, ACharacterNoFileCanKeepInAFieldTheImportUsesIsRefused)
{
    const std::string nul(1, '\0');
    const EdeFileContents refused =
        readEdeBytes(joined(standardFile({analogInput(1), "AI2;1;Flow" + nul + "temperature;0;2;Temp;"})));
    ASSERT_TRUE(refused.problem);
    EXPECT_EQ(refused.problem->kind, EdeProblemKind::UnkeepableCharacter);
    EXPECT_EQ(refused.problem->line, 10u);
    EXPECT_TRUE(refused.objects.empty());
    EXPECT_EQ(readEdeBytes(joined(standardFile({"AI3;1;AI3;0;3;Temp;" + nul + ";"}))).objects.size(), 1u);
}

// No device's file comes near 32 MiB: a larger one is refused unread.
TEST(EdeFile, AFileLargerThanAnyDevicesIsRefusedUnread)
{
    TestFolder folder;
    const auto file = folder.write("huge.csv", joined(standardFile({analogInput(1)})));
    std::filesystem::resize_file(file, kMaxEdeFileSize + 1);
    const EdeFileContents contents = loadEdeFile(file);
    ASSERT_TRUE(contents.problem);
    EXPECT_EQ(contents.problem->kind, EdeProblemKind::CannotOpen);
    EXPECT_EQ(contents.problem->reason, "larger than 33554432 bytes");
}

TEST(EdeFile, AFileThatCannotBeReadIsNamedWithTheReason)
{
    TestFolder folder;
    const auto missing = folder.path() / u8"Gerät 7.csv";
    const EdeFileContents contents = loadEdeFile(missing);
    EXPECT_TRUE(contents.objects.empty());
    ASSERT_TRUE(contents.problem);
    EXPECT_EQ(contents.problem->kind, EdeProblemKind::CannotOpen);
    EXPECT_EQ(contents.problem->file,
              utf8FromPath(folder.path()) + char(std::filesystem::path::preferred_separator) + "Gerät 7.csv");
    EXPECT_EQ(contents.problem->reason, "No such file or directory");

    const EdeFileContents ofFolder = loadEdeFile(folder.path());
    ASSERT_TRUE(ofFolder.problem);
    EXPECT_EQ(ofFolder.problem->kind, EdeProblemKind::CannotOpen);
    EXPECT_EQ(ofFolder.problem->reason, "Is a directory");

    const auto shortFile = folder.write("short.csv", "PROJECT_NAME;x\r\n");
    const EdeFileContents ofShortFile = loadEdeFile(shortFile);
    ASSERT_TRUE(ofShortFile.problem);
    EXPECT_EQ(ofShortFile.problem->kind, EdeProblemKind::NoStart);
    EXPECT_EQ(ofShortFile.problem->file, shortFile.string());
}

} // namespace
} // namespace tessera

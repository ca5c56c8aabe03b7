// Renders the configurator's windows offscreen to PNG files, so anyone can look
// at them: tessera-screenshots OUTPUT_FOLDER [SCALE]
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QEventLoop>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QPainter>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QWidget>

#include "configuration_writer.h"
#include "core/bacnet/request_columns.h"
#include "core/bacnet/request_file.h"
#include "core/can/frame_columns.h"
#include "core/handover/commissioning_report.h"
#include "core/handover/report_details.h"
#include "core/image/bank_compiler.h"
#include "core/language/text_entries.h"
#include "core/platform/paths.h"
#include "core/session/settings_file.h"
#include "recording_services.h"
#include "ui/app/about_dialog.h"
#include "ui/app/configurator.h"
#include "ui/bacnet/plant_check_dialog.h"
#include "ui/app/main_window.h"
#include "ui/app/report_writer.h"
#include "ui/bacnet/bacnet_access_window.h"
#include "ui/bacnet/find_devices_dialog.h"
#include "ui/bacnet/import_ede_window.h"
#include "ui/can/frames_window.h"
#include "ui/can/import_dbc_window.h"
#include "ui/handover/report_dialog.h"
#include "ui/handover/report_pages.h"
#include "ui/memory/memory_grid.h"
#include "ui/memory/memory_map_window.h"
#include "ui/options/options_dialog.h"
#include "ui/projects/new_project_dialog.h"
#include "ui/projects/open_conf_dialog.h"
#include "ui/settings/par_gen_dialog.h"
#include "ui/table_view/editing_table.h"
#include "ui/table_view/table_aids.h"
#include "ui/table_view/text_table_model.h"
#include "ui/update/boot_tcp_dialog.h"
#include "ui/widgets/ui_text.h"
#include "ui/widgets/wait_dialog.h"

namespace {

// A heating plant's CAN database as an integrator hands it over: a boiler,
// a heat pump and a gateway, 11- and 29-bit, Intel and Motorola, one
// multiplexed message and one of CAN FD.
QString writeDbcFile(const QString& folder)
{
    const QByteArray text = "VERSION \"\"\r\n\r\nBS_:\r\n\r\nBU_: Boiler HeatPump Gateway VK31840\r\n\r\n"
                            "BO_ 2566868993 BoilerStatus: 8 Boiler\r\n"
                            " SG_ FlowTemperature : 7|16@0+ (0.1,-40) [-40|150] \"degC\" VK31840\r\n"
                            " SG_ ReturnTemperature : 23|16@0+ (0.1,-40) [-40|150] \"degC\" VK31840\r\n"
                            " SG_ BurnerOn : 32|1@1+ (1,0) [0|1] \"\" VK31840\r\n"
                            " SG_ Modulation : 40|8@1+ (0.5,0) [0|100] \"%\" VK31840\r\n\r\n"
                            "BO_ 2566869249 BoilerCounters: 8 Boiler\r\n"
                            " SG_ BurnerHours : 0|32@1+ (1,0) [0|0] \"h\" VK31840\r\n"
                            " SG_ BurnerStarts : 32|32@1+ (1,0) [0|0] \"\" VK31840\r\n\r\n"
                            "BO_ 256 BoilerSetpoint: 4 VK31840\r\n"
                            " SG_ Setpoint : 0|16@1- (0.01,0) [-100|200] \"degC\" Boiler\r\n"
                            " SG_ Enable : 16|1@1+ (1,0) [0|1] \"\" Boiler\r\n\r\n"
                            "BO_ 641 HeatPumpState: 6 HeatPump\r\n"
                            " SG_ Mode M : 0|8@1+ (1,0) [0|3] \"\" VK31840\r\n"
                            " SG_ Power m0 : 8|16@1+ (0.1,0) [0|100] \"kW\" VK31840\r\n"
                            " SG_ Cop m1 : 8|16@1+ (0.01,0) [0|10] \"\" VK31840\r\n"
                            " SG_ OutdoorTemperature : 24|16@1- (0.1,0) [-40|50] \"degC\" VK31840\r\n\r\n"
                            "BO_ 642 HeatPumpAlarms: 2 HeatPump\r\n"
                            " SG_ HighPressure : 0|1@1+ (1,0) [0|1] \"\" VK31840\r\n"
                            " SG_ LowPressure : 1|1@1+ (1,0) [0|1] \"\" VK31840\r\n"
                            " SG_ Defrost : 2|1@1+ (1,0) [0|1] \"\" VK31840\r\n\r\n"
                            "BO_ 2348854270 HeatPumpDiagnostics: 64 HeatPump\r\n"
                            " SG_ Trace : 0|64@1+ (1,0) [0|0] \"\" Gateway\r\n\r\n"
                            "BO_ 1793 GatewayHeartbeat: 1 Gateway\r\n"
                            " SG_ Alive : 0|8@1+ (1,0) [0|255] \"\" VK31840\r\n\r\n"
                            "BA_DEF_ BO_ \"GenMsgCycleTime\" INT 0 65535;\r\n"
                            "BA_ \"GenMsgCycleTime\" BO_ 2566868993 100;\r\n"
                            "BA_ \"GenMsgCycleTime\" BO_ 2566869249 1000;\r\n"
                            "BA_ \"GenMsgCycleTime\" BO_ 256 500;\r\n"
                            "BA_ \"GenMsgCycleTime\" BO_ 641 200;\r\n"
                            "BA_ \"GenMsgCycleTime\" BO_ 1793 1000;\r\n";
    const QString file = folder + "/Heating plant.dbc";
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size()) return {};
    return file;
}

// prepare runs once the window is up, for states only the user can reach.
bool save(QWidget& widget, const QString& folder, const QString& name, const std::function<void()>& prepare = {})
{
    widget.show();
    if (prepare) prepare();
    QApplication::processEvents();
    const bool saved = widget.grab().save(folder + "/" + name + ".png");
    widget.hide();
    return saved;
}

// A read request of the boiler controller at 192.168.10.50.
tessera::testing::Attributes plantRead(const char* type, const char* instance, const char* numBytes,
                                       const char* position)
{
    return {{"Enable", "Y"},
            {"IP_Address_Slave_ID", "192.168.10.50"},
            {"Object_Type", type},
            {"Instance", instance},
            {"Property", "Present Value (85)"},
            {"NumByte", numBytes},
            {"MaxError", "0"},
            {"PollTime", "1000"},
            {"Position", position},
            {"StartBit", "0"}};
}

// A project's EDE file as an integrator's tool exports it: two air handling
// units, each with its device line, more objects than the list shows at once.
QString writeEdeFile(const QString& folder)
{
    QByteArray text = "PROJECT_NAME;Plant North\r\nVERSION_OF_REFERENCEFILE;1\r\nTIMESTAMP_OF_LAST_CHANGE;\r\n"
                      "AUTHOR_OF_LAST_CHANGE;\r\nVERSION_OF_LAYOUT;2.2\r\n\r\n"
                      "#mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;optional;optional;optional"
                      "\r\n# keyname;device obj.-instance;object-name;object-type;object-instance;description;"
                      "present-value-default;min-present-value;max-present-value;settable\r\n";
    const char* objects[][4] = {
        {"0", "1", "Supply temp", "Supply air temperature"},
        {"0", "2", "Return temp", "Return air temperature"},
        {"2", "1", "Setpoint", "Supply air setpoint"},
        {"1", "1", "Heating valve", "Heating coil valve"},
        {"3", "1", "Filter alarm", "Filter pressure switch"},
        {"4", "1", "Fan start", "Supply fan command"},
        {"19", "1", "Mode", "Operating mode"},
    };
    for (int unit = 1; unit <= 2; ++unit) {
        const QByteArray device = QByteArray::number(40 + unit);
        const QByteArray name = "AHU" + QByteArray::number(unit);
        text += "D;" + device + ";" + name + " air handling unit;8;" + device + ";;\r\n";
        for (const auto& o : objects) {
            text += "K;" + device + ";" + name + " " + o[2] + ";" + o[0] + ";" + o[1] + ";" + o[3] + ";\r\n";
        }
    }
    text += "K;41;Heat meter;46;1;Heat energy kWh;\r\n";
    QFile out(folder + "/ahu.csv");
    if (out.open(QIODevice::WriteOnly)) out.write(text);
    return out.fileName();
}

// A few frames as a technician would type them.
void writeFrames(const QString& folder)
{
    using tessera::testing::Attributes;
    const std::string base = folder.toStdString();
    const std::vector<Attributes> receive = {
        {{"Enable", "Y"},
         {"COBID", "0x181"},
         {"CAN_Type", "2.0A (11 bits)"},
         {"Dim", "8"},
         {"TimeOut", "1000"},
         {"Byte1", "0"},
         {"Byte2", "1"},
         {"Byte3", "2"},
         {"Byte4", "3"},
         {"Byte5", "4"},
         {"Byte6", "5"},
         {"Byte7", "None"},
         {"Byte8", "None"},
         {"Mnemonic", "Boiler 1 temperatures"}},
        {{"Enable", "Y"},
         {"COBID", "0x182"},
         {"CAN_Type", "2.0A (11 bits)"},
         {"Dim", "4"},
         {"TimeOut", "1000"},
         {"Byte1", "8"},
         {"Byte2", "9"},
         {"Byte3", "10"},
         {"Byte4", "11"},
         {"Mnemonic", "Boiler 1 state"}},
        {{"Enable", "N"},
         {"COBID", "0x18FF0102"},
         {"CAN_Type", "2.0B (29 bits)"},
         {"Dim", "2"},
         {"TimeOut", "0"},
         {"Byte1", "1200"},
         {"Byte2", "1201"},
         {"Mnemonic", "Pump group (spare)"}},
        {{"Enable", "Y"},
         {"COBID", "0x281"},
         {"CAN_Type", "2.0A (11 bits)"},
         {"Dim", "1"},
         {"TimeOut", "500"},
         {"Byte1", "1439"},
         {"Mnemonic", "Alarm word"}},
    };
    const std::vector<Attributes> transmit = {
        {{"Enable", "Y"},
         {"COBID", "0x201"},
         {"CAN_Type", "2.0A (11 bits)"},
         {"Dim", "8"},
         {"OnChange", "Y"},
         {"OnTimer", "Y"},
         {"Time", "1000"},
         {"Byte1", "100"},
         {"Byte2", "101"},
         {"Byte3", "102"},
         {"Byte4", "103"},
         {"Byte5", "104"},
         {"Byte6", "105"},
         {"Byte7", "106"},
         {"Byte8", "107"},
         {"Mnemonic", "Set points"}},
        {{"Enable", "Y"},
         {"COBID", "0x202"},
         {"CAN_Type", "2.0A (11 bits)"},
         {"Dim", "2"},
         {"OnChange", "Y"},
         {"OnTimer", "N"},
         {"Time", ""},
         {"Byte1", "200"},
         {"Byte2", "None"},
         {"Mnemonic", "Commands"}},
        {{"Enable", "Y"},
         {"COBID", "0x18EF0201"},
         {"CAN_Type", "2.0B (29 bits)"},
         {"Dim", "4"},
         {"OnChange", "N"},
         {"OnTimer", "Y"},
         {"Time", "250"},
         {"Byte1", "300"},
         {"Byte2", "301"},
         {"Byte3", "302"},
         {"Byte4", "303"},
         {"Mnemonic", "Heartbeat"}},
    };
    tessera::testing::writeText(base + "/CAN_Receive_Frames.xml", tessera::testing::rowsXml("Receive_Frames", receive));
    tessera::testing::writeText(base + "/CAN_Send_Frames.xml", tessera::testing::rowsXml("Transmit_Frames", transmit));
}

// Requests of a small plant: a boiler controller on BACnet/IP, a second one
// behind a router, a meter read by a proprietary property.
void writeRequests(const QString& folder)
{
    using tessera::testing::Attributes;
    const auto read = [](const char* address, const char* objectType, const char* instance, const char* property,
                         const char* numByte, const char* position, const char* mnemonic) {
        return Attributes{{"Enable", "Y"},
                          {"IP_Address_Slave_ID", address},
                          {"Object_Type", objectType},
                          {"Instance", instance},
                          {"Property", property},
                          {"NumByte", numByte},
                          {"Enable_Destination", "N"},
                          {"Destination_Network", ""},
                          {"Destination_Length", ""},
                          {"Destination_Address", ""},
                          {"PollTime", "1000"},
                          {"MaxError", "3"},
                          {"Position", position},
                          {"StartBit", "0"},
                          {"Mnemonic", mnemonic}};
    };
    std::vector<Attributes> reads = {
        read("192.168.2.21", "Analog Input", "1", "Present Value (85)", "4", "0", "Boiler 1 flow temperature"),
        read("192.168.2.21", "Analog Input", "2", "Present Value (85)", "4", "4", "Boiler 1 return temperature"),
        read("192.168.2.21", "Binary Input", "1", "Present Value (85)", "1", "8", "Boiler 1 burner on"),
        read("192.168.2.21", "Multi-State Input", "4", "Present Value (85)", "4", "9", "Boiler 1 state"),
        read("192.168.2.22", "Analog Value", "12", "Status Flags (111)", "1", "13", "Pump group flags"),
        read("192.168.2.22", "Accumulator", "1", "Present Value (85)", "4", "14", "Heat meter energy"),
        read("192.168.2.23", "130", "7", "600", "2", "18", "Meter (proprietary)"),
    };
    reads[4][6] = {"Enable_Destination", "Y"};
    reads[4][7] = {"Destination_Network", "5"};
    reads[4][8] = {"Destination_Length", "M2"};
    reads[4][9] = {"Destination_Address", "10,4"};
    reads[6][0] = {"Enable", "N"};
    const auto write = [](const char* objectType, const char* dataType, const char* instance, const char* priority,
                          const char* numByte, const char* onTimer, const char* position, const char* mnemonic) {
        return Attributes{{"Enable", "Y"},
                          {"IP_Address_Slave_ID", "192.168.2.21"},
                          {"Object_Type", objectType},
                          {"Data_Type", dataType},
                          {"Instance", instance},
                          {"Property", "Present Value (85)"},
                          {"Priority", priority},
                          {"NumByte", numByte},
                          {"Enable_Destination", "N"},
                          {"Destination_Network", ""},
                          {"Destination_Length", ""},
                          {"Destination_Address", ""},
                          {"OnChange", "Y"},
                          {"OnTimer", onTimer},
                          {"PollTime", std::string(onTimer) == "Y" ? "60000" : ""},
                          {"MaxError", "3"},
                          {"Position", position},
                          {"StartBit", "0"},
                          {"Mnemonic", mnemonic}};
    };
    const std::vector<Attributes> writes = {
        write("Analog Value", "Real", "20", "8", "4", "Y", "100", "Boiler 1 set point"),
        write("Binary Output", "Enumerated", "1", "8", "1", "N", "104", "Boiler 1 enable"),
        write("Multi-State Value", "Unsigned Int", "3", "10", "4", "N", "105", "Operating mode"),
        write("Positive Integer Value", "Unsigned Int", "9", "16", "4", "Y", "109", "Pump speed"),
    };
    tessera::testing::writeText(folder.toStdString() + "/BACnet_Master_Access.xml",
                                tessera::testing::accessXml(reads, writes));
}

// Read and write requests around the frames of writeFrames: values fetched
// for the transmit frames, receive bytes passed on to the BACnet devices, one
// request written over receive bytes and a few readers fed by nothing.
void writeMapRequests(const QString& folder)
{
    using tessera::testing::Attributes;
    const auto request = [](const std::string& device, const std::string& type, int instance, int bytes, int position,
                            int bit = 0) {
        return Attributes{{"Enable", "Y"},
                          {"IP_Address_Slave_ID", device},
                          {"Object_Type", type},
                          {"Instance", std::to_string(instance)},
                          {"Property", "Present Value (85)"},
                          {"NumByte", std::to_string(bytes)},
                          {"PollTime", "1000"},
                          {"MaxError", "3"},
                          {"Position", std::to_string(position)},
                          {"StartBit", std::to_string(bit)}};
    };
    std::vector<Attributes> reads = {
        request("192.168.0.20", "Analog Input", 1, 4, 100),    request("192.168.0.20", "Analog Input", 2, 4, 104),
        request("192.168.0.20", "Binary Input", 1, 1, 200, 0), request("192.168.0.20", "Binary Input", 2, 1, 200, 1),
        request("192.168.0.20", "Binary Input", 3, 1, 200, 2), request("192.168.0.21", "Analog Input", 5, 4, 10),
    };
    for (int i = 0; i < 24; ++i) reads.push_back(request("192.168.0.22", "Analog Value", i + 1, 4, 480 + 4 * i));
    for (int i = 0; i < 16; ++i) reads.push_back(request("192.168.0.23", "Binary Value", i + 1, 1, 720 + i / 8, i % 8));
    std::vector<Attributes> writes = {
        request("192.168.0.30", "Analog Value", 1, 4, 0),
        request("192.168.0.30", "Analog Value", 2, 2, 4),
        request("192.168.0.30", "Analog Value", 3, 4, 8),
        request("192.168.0.31", "Analog Output", 1, 4, 600),
    };
    for (int i = 0; i < 12; ++i) writes.push_back(request("192.168.0.32", "Analog Value", i + 10, 4, 480 + 4 * i));
    tessera::testing::writeText(folder.toStdString() + "/BACnet_Master_Access.xml",
                                tessera::testing::accessXml(reads, writes));
}

// Stripes of a flag, top to bottom, or left to right when vertical.
void writeFlag(const QString& file, std::initializer_list<QColor> stripes, bool vertical)
{
    QImage flag(60, 40, QImage::Format_RGB32);
    QPainter painter(&flag);
    const int count = static_cast<int>(stripes.size());
    int i = 0;
    for (const QColor& colour : stripes) {
        const QRect band =
            vertical ? QRect(i * 60 / count, 0, 60 / count + 1, 40) : QRect(0, i * 40 / count, 60, 40 / count + 1);
        painter.fillRect(band, colour);
        ++i;
    }
    painter.end();
    flag.save(file, "BMP");
}

// The shipped language files and flags, as cmake --install lays them out.
void copyShippedLanguages(const QString& folder)
{
    QDir().mkpath(folder);
    const QDir shipped(QStringLiteral(TESSERA_LANGUAGE_DIR));
    for (const QString& name : shipped.entryList(QDir::Files)) QFile::copy(shipped.filePath(name), folder + "/" + name);
}

// Two more languages, so the Options window has a second page; Polski has no
// flag of its own and shows DefaultFlag.bmp.
void addSampleLanguages(const QString& folder)
{
    for (const char* name : {"Nederlands", "Polski"}) {
        QFile file(folder + "/" + QString::fromUtf8(name) + ".lng");
        if (file.open(QIODevice::WriteOnly)) file.write("STR0 = Begin\r\n");
    }
    writeFlag(folder + "/Nederlands.bmp", {QColor(174, 28, 40), Qt::white, QColor(33, 70, 139)}, false);
}

// The printed commissioning report as the Report button writes it
// (report.pdf, to look at with pdftoppm) and page by page at 96 dpi, with its
// site, customer and technician and the bank files compiled; the shipped
// example PLANT's as report_plant.pdf; and report_long_word.pdf with a
// Mnemonic of 140 letters in one word. The dialog that asks for the site, as
// report_dialog.png.
bool saveReportPages(const tessera::Session& session, const QString& folder)
{
    const tessera::ConfigurationFiles files = session.context.files();
    bool ok = tessera::saveReportDetails(tessera::reportDetailsFile(files.folder),
                                         {"Plant North, boiler house", "Stadtwerke Nord", "A. Rossi"})
                  .ok();
    ok = tessera::saveBanks(tessera::compileBanks(files), files).ok() && ok;
    tessera::ReportHeading heading = tessera::reportHeading(session, QDateTime(QDate(2026, 12, 14), QTime(18, 0)));
    const tessera::ReportDocument document = tessera::commissioningReportDocument(files, heading, session.strings);
    QString error;
    ok = tessera::writeReportPdf(document, folder + "/report.pdf", &error) && ok;
    heading.configurationName = "PLANT";
    const tessera::ReportDocument plant = tessera::commissioningReportDocument(
        tessera::ConfigurationFiles::in(TESSERA_EXAMPLES_DIR "/PLANT"), heading, session.strings);
    ok = tessera::writeReportPdf(plant, folder + "/report_plant.pdf", &error) && ok;
    int pages = 1;
    for (int page = 0; page < pages; ++page) {
        const QImage image = tessera::reportPageImage(document, page, 96, &pages);
        ok = image.save(folder + QStringLiteral("/report_page_%1.png").arg(page + 1)) && ok;
    }

    QTemporaryDir copy;
    const QString access = QString::fromStdString(tessera::utf8FromPath(files.bacnetAccess));
    QFile in(access);
    ok = in.open(QIODevice::ReadOnly) && ok;
    QByteArray text = in.readAll();
    text.replace("Heat meter energy", QByteArray("Heatmeter") + QByteArray(131, 'x'));
    QFile out(copy.path() + "/BACnet_Master_Access.xml");
    ok = out.open(QIODevice::WriteOnly) && out.write(text) == text.size() && ok;
    out.close();
    for (const auto& file : {files.parGen, files.canReceive, files.canSend}) {
        QFile::copy(QString::fromStdString(tessera::utf8FromPath(file)),
                    copy.path() + "/" + QString::fromStdString(tessera::utf8FromPath(file.filename())));
    }
    const tessera::ReportDocument longWord = tessera::commissioningReportDocument(
        tessera::ConfigurationFiles::in(copy.path().toStdString()), heading, session.strings);
    ok = tessera::writeReportPdf(longWord, folder + "/report_long_word.pdf", &error) && ok;

    tessera::ReportDialog dialog(session.strings, tessera::uiText(session.context.swCode),
                                 tessera::loadReportDetails(tessera::reportDetailsFile(files.folder)).details);
    return save(dialog, folder, "report_dialog") && ok;
}

// The shipped languages, English first.
QStringList shippedLanguages()
{
    QStringList languages;
    for (const QString& file : QDir(QStringLiteral(TESSERA_LANGUAGE_DIR)).entryList({"*.lng"}, QDir::Files)) {
        const QString language = file.chopped(4);
        if (language != QLatin1String("English")) languages << language;
    }
    languages.prepend(QStringLiteral("English"));
    return languages;
}

// Every window in one language, started as the technician would: the
// language chosen in Tessera.xml.
bool renderWindows(const QString& output, const QString& language)
{
    QDir().mkpath(output);
    QTemporaryDir home;
    QDir(home.path()).mkpath("PROJECTS/Plant North/bin");
    QDir(home.path()).mkpath("PROJECTS/Boiler room/bin");
    copyShippedLanguages(home.path() + "/LANGUAGE");
    tessera::RememberedSettings settings = tessera::defaultSettings();
    settings.language = language.toStdString();
    if (!tessera::writeSettingsFile(tessera::pathFromUtf8((home.path() + "/Tessera.xml").toStdString()), settings)) {
        return false;
    }
    tessera::RecordingServices recording;
    tessera::Configurator configurator(home.path(), recording.services());
    bool ok = save(configurator.mainWindow(), output, "main_window");
    tessera::activateConfiguration(configurator.session().context, "Plant North");
    configurator.changeLanguage();
    ok = save(configurator.mainWindow(), output, "main_window_active") && ok;
    ok = save(configurator.mainWindow(), output, "main_window_new_version",
              [&] {
                  configurator.mainWindow().timerUpdateTimer();
                  recording.httpClient.answer({true, 200, "VER. 1.002", ""});
              }) &&
         ok;
    ok = save(configurator.newProject(), output, "new_project") && ok;
    ok = save(configurator.openConf(), output, "open_conf") && ok;
    ok = save(configurator.about(), output, "about") && ok;

    tessera::ParGenDialog& parGen = configurator.parGen();
    ok = save(parGen, output, "par_gen_ip") && ok;
    ok = save(parGen, output, "par_gen_mstp", [&] { parGen.cbBacnetType()->setCurrentIndex(tessera::kBacnetMsTp); }) &&
         ok;
    parGen.collapseGroup(tessera::ParGenGroup::BacnetSerial);
    ok = save(parGen, output, "par_gen_mstp_serial_collapsed",
              [&] { parGen.cbBacnetType()->setCurrentIndex(tessera::kBacnetMsTp); }) &&
         ok;
    parGen.expandGroup(tessera::ParGenGroup::BacnetSerial);

    writeRequests(home.path() + "/PROJECTS/Plant North");
    tessera::BacnetAccessWindow& access = configurator.bacnetAccess();
    ok = save(access, output, "bacnet_access_read") && ok;
    ok = save(access, output, "bacnet_access_write", [&] { access.pageControl()->setCurrentIndex(1); }) && ok;
    // Two mistakes as they are typed, the first reached with F8.
    ok = save(access, output, "bacnet_access_problems",
              [&] {
                  tessera::EditingTable& read = *access.table(tessera::StoredTable::BacnetRead);
                  tessera::TextTableModel& model = read.tableModel();
                  const auto type = [&](int row, tessera::ReadColumn column, const char* text) {
                      model.setData(model.index(row, model.modelColumn(static_cast<std::size_t>(column))),
                                    QString::fromUtf8(text));
                  };
                  type(1, tessera::ReadColumn::Instance, "4194304");
                  type(7, tessera::ReadColumn::Address, "192.168.2.24");
                  read.selectCell(0, static_cast<std::size_t>(tessera::ReadColumn::Enable));
                  access.aids()->goToProblem(false);
              }) &&
         ok;

    tessera::ImportEdeWindow& importEde = *access.importEdeWindow();
    importEde.setEdeFile(tessera::pathFromUtf8(writeEdeFile(home.path()).toStdString()));
    // AHU 1 found by Find Devices; AHU 2's address being typed.
    tessera::DiscoveredDevice ahu1;
    ahu1.instance = 41;
    ahu1.endpoint = {{192, 168, 10, 41}, 47808};
    importEde.setFoundDevices({ahu1});
    ok = save(importEde, output, "import_ede",
              [&] {
                  importEde.devicesModel()->setData(
                      importEde.devicesModel()->index(1, tessera::ImportEdeWindow::DeviceAddress), "192.168.10.42");
              }) &&
         ok;
    ok = save(importEde, output, "import_ede_filtered",
              [&] {
                  importEde.filter()->setText("temp");
                  importEde.deviceFilter()->setCurrentIndex(importEde.deviceFilter()->findData(42));
              }) &&
         ok;
    importEde.setFoundDevices({});
    // Showing it sends nothing: only Search does.
    tessera::FindDevicesDialog& findDevices = *access.findDevicesDialog();
    ok = save(findDevices, output, "find_devices", [&] { findDevices.addresses()->setText("192.168.10.40-60"); }) && ok;
    // With the test devices running (scripts/readme-screenshots starts them on 127.0.0.1): a search and the
    // objects read from the boiler controller.
    const QStringList devices = qEnvironmentVariable("TESSERA_TEST_DEVICES").split(';', Qt::SkipEmptyParts);
    if (devices.size() >= 2) {
        const auto waitFor = [](auto* sender, auto signal, const std::function<void()>& start) {
            QEventLoop loop;
            QObject::connect(sender, signal, &loop, &QEventLoop::quit);
            QTimer::singleShot(10000, &loop, &QEventLoop::quit);
            start();
            loop.exec();
        };
        const QString addresses = devices[0].section('=', 1) + ", " + devices[1].section('=', 1);
        ok = save(findDevices, output, "find_devices_found",
                  [&] {
                      findDevices.addresses()->setText(addresses);
                      waitFor(&findDevices, &tessera::FindDevicesDialog::searchFinished,
                              [&] { findDevices.btnSearchClick(); });
                  }) &&
             ok;
        findDevices.show();
        findDevices.deviceList()->selectRow(0);
        waitFor(&findDevices, &tessera::FindDevicesDialog::readFinished, [&] { findDevices.btnReadClick(); });
        importEde.setDevice(findDevices.contents(), findDevices.deviceEndpoint());
        importEde.filter()->clear();
        ok = save(importEde, output, "import_ede_device") && ok;
        importEde.setEdeFile({});

        // Check on the Network of a small plant on the boiler controller: one read into too few bytes.
        const QString plantFile = home.path() + "/plant_check.xml";
        tessera::testing::writeText(tessera::pathFromUtf8(plantFile.toStdString()),
                                    tessera::testing::accessXml({plantRead("Analog Input", "1", "4", "0"),
                                                                 plantRead("Analog Input", "2", "4", "4"),
                                                                 plantRead("Binary Input", "1", "1", "8"),
                                                                 plantRead("Analog Input", "3", "2", "9")},
                                                                {{{"Enable", "Y"},
                                                                  {"IP_Address_Slave_ID", "192.168.10.50"},
                                                                  {"Object_Type", "Analog Value"},
                                                                  {"Data_Type", "Real"},
                                                                  {"Instance", "10"},
                                                                  {"Property", "Present Value (85)"},
                                                                  {"Priority", "8"},
                                                                  {"NumByte", "4"},
                                                                  {"MaxError", "0"},
                                                                  {"OnChange", "Y"},
                                                                  {"PollTime", "0"},
                                                                  {"Position", "100"},
                                                                  {"StartBit", "0"}}}));
        const tessera::RequestTablesLoad plant =
            tessera::loadRequestTables(tessera::pathFromUtf8(plantFile.toStdString()));
        tessera::PlantCheckDialog& check = *access.plantCheckDialog();
        check.setTables(0, &plant.read, &plant.write);
        ok = save(check, output, "plant_check",
                  [&] {
                      check.addressMap()->setText("192.168.10.50=" + devices[0].section('=', 1));
                      waitFor(&check, &tessera::PlantCheckDialog::checkFinished, [&] { check.btnCheckClick(); });
                      check.problems()->setCurrentRow(0);
                  }) &&
             ok;
        check.btnHideClick();
        // The same plant in the access window: each result beside its row, the problem's row current.
        std::filesystem::path& accessFile = configurator.session().context.bacnetAccessFile;
        const std::filesystem::path projectRequests = accessFile;
        accessFile = tessera::pathFromUtf8(plantFile.toStdString());
        ok = save(access, output, "plant_check_beside",
                  [&] {
                      tessera::EditingTable& read = *access.table(tessera::StoredTable::BacnetRead);
                      access.aids()->problemsPanel()->hide();
                      check.setTables(0, &read.table(), &access.table(tessera::StoredTable::BacnetWrite)->table());
                      waitFor(&check, &tessera::PlantCheckDialog::checkFinished, [&] { check.btnCheckClick(); });
                      read.selectCell(3, static_cast<std::size_t>(tessera::ReadColumn::NumByte));
                  }) &&
             ok;
        check.btnHideClick();
        accessFile = projectRequests;
    }

    writeFrames(home.path() + "/PROJECTS/Plant North");
    ok = save(configurator.receiveCan(), output, "receive_frames") && ok;
    // Ctrl+F, a text, Enter.
    ok = save(configurator.receiveCan(), output, "receive_frames_find",
              [&] {
                  tessera::TableAids& aids = *configurator.receiveCan().aids();
                  aids.showFind();
                  aids.findField()->setText(QStringLiteral("boiler"));
                  aids.findNext(false);
              }) &&
         ok;
    // A window narrower than its buttons side by side: they go on in a second line.
    ok = save(configurator.receiveCan(), output, "receive_frames_narrow",
              [&] { configurator.receiveCan().resize(720, 420); }) &&
         ok;
    tessera::ImportDbcWindow& importDbc = *configurator.receiveCan().importDbc();
    importDbc.setDbcFile(tessera::pathFromUtf8(writeDbcFile(home.path()).toStdString()),
                         tessera::StoredTable::CanReceive);
    ok = save(importDbc, output, "import_dbc") && ok;
    ok = save(importDbc, output, "import_dbc_filtered", [&] { importDbc.filter()->setText("boiler"); }) && ok;
    ok = saveReportPages(configurator.session(), output) && ok;
    tessera::FramesWindow& transmit = configurator.transmitCan();
    ok = save(transmit, output, "transmit_frames",
              [&] {
                  tessera::EditingTable& table = *transmit.table();
                  table.selectCell(1, static_cast<std::size_t>(tessera::TransmitColumn::CanType));
                  table.edit(table.currentIndex());
              }) &&
         ok;

    writeMapRequests(home.path() + "/PROJECTS/Plant North");
    tessera::MemoryMapWindow& memoryMap = configurator.memoryMap();
    ok = save(memoryMap, output, "memory_map",
              [&] {
                  memoryMap.grid()->setCurrentPosition(10);
                  memoryMap.overlapList()->setCurrentIndex(memoryMap.overlapList()->model()->index(0, 0));
              }) &&
         ok;

    tessera::BootTcpDialog& update = configurator.bootTcp();
    const tessera::EchoResult reply{tessera::EchoResult::Kind::ReplyWithData, {}};
    const auto findDevice = [&] {
        update.btnPing()->click();
        recording.icmpEcho.answer(reply);
        recording.icmpEcho.answer(reply);
    };
    ok = save(update, output, "update_address", findDevice) && ok;
    ok = save(update, output, "update_options",
              [&] {
                  findDevice();
                  update.btnNext()->click();
              }) &&
         ok;
    tessera::WaitDialog& wait = *update.waitDialog();
    ok = save(wait, output, "update_wait",
              [&] {
                  wait.begin(update.windowTitle(),
                             tessera::uiText(configurator.session().strings, tessera::Text::UpdateProgramRunning));
              }) &&
         ok;
    ok = save(wait, output, "update_wait_still_running",
              [&] {
                  wait.begin(update.windowTitle(),
                             tessera::uiText(configurator.session().strings, tessera::Text::UpdateStillRunning));
              }) &&
         ok;
    tessera::OptionsDialog& options = configurator.options();
    ok = save(options, output, "options_language") && ok;
    addSampleLanguages(home.path() + "/LANGUAGE");
    ok = save(options, output, "options_language_page2", [&] { options.btnNextClick(options.btnNext()); }) && ok;
    ok = save(options, output, "options_connection",
              [&] {
                  options.pcOptions()->setCurrentWidget(options.tsConOptions());
                  options.cbEnCon()->setChecked(true);
                  options.cbUpdate()->setChecked(true);
                  options.btnCheckUpdateClick();
                  recording.httpClient.answer({true, 200, "VER. 1.002", ""});
              }) &&
         ok;
    ok = save(options, output, "options_software",
              [&] { options.pcOptions()->setCurrentWidget(options.tsSoftSettings()); }) &&
         ok;
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3) qputenv("QT_SCALE_FACTOR", argv[2]);
    // Offscreen, the windows open on the laptop screen technicians carry.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + TESSERA_SCREEN);
    }
    QApplication application(argc, argv);
    const QString output = argc >= 2 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");

    // English in the output folder itself, every other language in a folder of its name.
    bool ok = true;
    for (const QString& language : shippedLanguages()) {
        ok = renderWindows(language == QLatin1String("English") ? output : output + "/" + language, language) && ok;
    }
    return ok ? 0 : 1;
}

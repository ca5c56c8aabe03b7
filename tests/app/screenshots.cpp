// Renders the configurator's windows offscreen to PNG files, so anyone can look
// at them: tessera-screenshots OUTPUT_FOLDER [SCALE]
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWidget>

#include "app/about_dialog.h"
#include "app/configurator.h"
#include "app/main_window.h"
#include "app/settings_file.h"
#include "can/frame_columns.h"
#include "can/frames_window.h"
#include "common/editing_table.h"
#include "common/paths.h"
#include "common/ui_text.h"
#include "common/wait_dialog.h"
#include "configuration_writer.h"
#include "options/options_dialog.h"
#include "projects/new_project_dialog.h"
#include "projects/open_conf_dialog.h"
#include "recording_services.h"
#include "settings/par_gen_dialog.h"
#include "update/boot_tcp_dialog.h"

namespace {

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

    writeFrames(home.path() + "/PROJECTS/Plant North");
    ok = save(configurator.receiveCan(), output, "receive_frames") && ok;
    tessera::FramesWindow& transmit = configurator.transmitCan();
    ok = save(transmit, output, "transmit_frames",
              [&] {
                  tessera::EditingTable& table = *transmit.table();
                  table.selectCell(1, static_cast<std::size_t>(tessera::TransmitColumn::CanType));
                  table.edit(table.currentIndex());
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
    QApplication application(argc, argv);
    const QString output = argc >= 2 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");

    // English in the output folder itself, every other language in a folder of its name.
    bool ok = true;
    for (const QString& language : shippedLanguages()) {
        ok = renderWindows(language == QLatin1String("English") ? output : output + "/" + language, language) && ok;
    }
    return ok ? 0 : 1;
}

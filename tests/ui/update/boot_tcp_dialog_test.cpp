#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/language/text_entries.h"
#include "core/platform/paths.h"
#include "core/update/system_icmp_echo.h"
#include "recording_services.h"
#include "stand_in.h"
#include "ui/widgets/accelerators.h"
#include "ui/app/configurator.h"
#include "ui/app/main_window.h"
#include "ui/platform/qt_icmp_echo.h"
#include "ui/platform/qt_program_runner.h"
#include "ui/update/boot_tcp_dialog.h"
#include "ui/widgets/title_band.h"
#include "ui/widgets/wait_dialog.h"
#include "ui/widgets/window_style.h"

using namespace tessera;
using namespace std::chrono_literals;

namespace {

const EchoResult kReply{EchoResult::Kind::ReplyWithData, {}};
const EchoResult kSilence{EchoResult::Kind::NoReply, {}};
const QString kDeviceNotInNetwork = QStringLiteral("Device not found in network");

QStringList editTexts(const BootTcpDialog& dialog)
{
    QStringList texts;
    for (int i = 0; i < 4; ++i) texts.append(dialog.eIp(i)->text());
    return texts;
}

void setEdits(BootTcpDialog& dialog, const QStringList& texts)
{
    for (int i = 0; i < 4; ++i) dialog.eIp(i)->setText(texts[i]);
}

// Types each key into whichever control has the focus at that moment.
void typeIntoFocus(const char* keys)
{
    for (const char* key = keys; *key; ++key) QTest::keyClick(QApplication::focusWidget(), *key);
}

QColor textColour(const QLabel* label)
{
    return label->palette().color(QPalette::WindowText);
}

// Puts the stand-in update program where the configurator expects the real one.
void placeStandInUpdateProgram(const QString& exeDir)
{
    QVERIFY(placeStandIn(QString::fromStdString(utf8FromPath(updateProgramPath(pathFromUtf8(exeDir.toStdString()))))));
}

} // namespace

class BootTcpDialogTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> home_;
    std::unique_ptr<RecordingServices> recording_;
    std::unique_ptr<Services> services_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<BootTcpDialog> dialog_;

    RecordingServices& recording() { return *recording_; }
    BootTcpDialog& dialog() { return *dialog_; }
    AppContext& context() { return session_->context; }

    void show()
    {
        dialog().setHandOver({0, context().masterDir, context().confDir});
        dialog().show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog()));
    }

    // A ping that the device answers at once.
    void findDevice()
    {
        QTest::mouseClick(dialog().btnPing(), Qt::LeftButton);
        recording().icmpEcho.answer(kReply);
        recording().icmpEcho.answer(kReply);
        QVERIFY(dialog().eseguiPing());
    }

private slots:
    void init()
    {
        home_ = std::make_unique<QTemporaryDir>();
        recording_ = std::make_unique<RecordingServices>();
        services_ = std::make_unique<Services>(recording_->services());
        session_ = std::make_unique<Session>();
        // In the system's separators, as the start-up forms the folders.
        const std::filesystem::path home = pathFromUtf8(QDir::toNativeSeparators(home_->path()).toStdString());
        context().exeDir = home;
        context().masterDir = home / "MASTER";
        context().confDir = home / "PROJECTS" / "PLANT";
        context().lastIp = "192.168.2.205";
        dialog_ = std::make_unique<BootTcpDialog>(*session_, *services_);
    }

    void cleanup() { dialog_.reset(); }

    void bothPagesStandAtTheirPlaces()
    {
        show();
        BootTcpDialog& d = dialog();
        QCOMPARE(d.windowTitle(), QStringLiteral("Update Firmware from Ethernet (UDP)"));
        // 350 wide, or as wide as the title bar needs for the title.
        const int width = std::max(350, widthForTitle(d.windowTitle()));
        QCOMPARE(d.size(), QSize(width, 233));
        QCOMPARE(d.titleBand()->geometry(), QRect(0, 0, width, 69));
        QCOMPARE(d.titleBand()->description()->text(), QStringLiteral("Update Firmware from Ethernet (UDP)"));
        QCOMPARE(d.buttonPanel()->geometry(), QRect(0, 193, width, 40));
        QCOMPARE(d.lIpAddress()->text(), QStringLiteral("Insert the IP Address of  VH31840"));

        const struct {
            QWidget* widget;
            QPoint place;
        } addressPage[] = {
            {d.lIpAddress(), {16, 75}},    {d.eIp(0), {35, 97}},     {d.eIp(1), {91, 97}},    {d.eIp(2), {147, 97}},
            {d.eIp(3), {203, 97}},         {d.dot(0), {83, 105}},    {d.dot(1), {139, 105}},  {d.dot(2), {195, 105}},
            {d.lPingCaption(), {16, 136}}, {d.btnPing(), {35, 155}}, {d.lPing(), {151, 163}},
        };
        for (const auto& control : addressPage) {
            QVERIFY(control.widget->isVisible());
            QCOMPARE(control.widget->pos(), control.place);
        }
        QCOMPARE(d.eIp(0)->width(), 41);
        QVERIFY(d.lPing()->text().isEmpty());
        QVERIFY(d.btnCancel()->isVisible() && d.btnNext()->isVisible());
        QVERIFY(!d.lOptions()->isVisible() && !d.cbFirmware()->isVisible() && !d.btnUpdate()->isVisible());

        findDevice();
        QTest::mouseClick(d.btnNext(), Qt::LeftButton);
        QVERIFY(d.optionsPageShown());
        const struct {
            QWidget* widget;
            QPoint place;
            const char* text;
        } optionsPage[] = {
            {d.lOptions(), {16, 75}, "Update Device Options"},
            {d.cbFirmware(), {36, 96}, "Firmware"},
            {d.cbReadFirm(), {56, 119}, "Read Firmware when finish"},
            {d.cbConf(), {36, 142}, "Configuration"},
            {d.cbReadConf(), {56, 165}, "Read Configuration when finish"},
        };
        for (const auto& control : optionsPage) {
            QVERIFY(control.widget->isVisible());
            QCOMPARE(control.widget->pos(), control.place);
            QCOMPARE(withoutAccelerator(control.widget->property("text").toString()), QString::fromUtf8(control.text));
        }
        QCOMPARE(d.btnUpdate()->x(), 16);
        QCOMPARE(d.btnUpdate()->text(), QStringLiteral("&Execute update firmware and configuration"));
        for (QCheckBox* box : {d.cbFirmware(), d.cbReadFirm(), d.cbConf(), d.cbReadConf()}) QVERIFY(box->isChecked());
        for (QWidget* hidden : std::initializer_list<QWidget*>{d.eIp(0), d.btnPing(), d.lPing(), d.btnCancel(),
                                                               d.btnNext(), d.lIpAddress()}) {
            QVERIFY(!hidden->isVisible());
        }
    }

    // A Spanish caption once ran past the window's edge: "... por Ethernet (UDI";
    // and the title bar cut a caption the 350-pixel window had no room for.
    void aLongTranslationOfTheCaptionStaysWholeInTheTitleBarAndInsideTheWindow()
    {
        for (const char* caption :
             {"Update Firmware from Ethernet (UDP)", "Actualización del firmware por Ethernet (UDP)",
              "Actualización del firmware del convertidor de protocolos por Ethernet (UDP)"}) {
            session_->strings.set(static_cast<int>(Text::UpdateCaption), caption);
            dialog().setLang();
            show();
            const QString title = QString::fromUtf8(caption);
            QVERIFY2(dialog().width() >= widthForTitle(title), caption);
            QVERIFY(dialog().width() >= 350);
            const QLabel* description = dialog().titleBand()->description();
            QVERIFY(description->geometry().right() < dialog().width() - 4);
            QCOMPARE(description->text(), title);
            // The buttons stay at the right edge of the wider window.
            QCOMPARE(dialog().btnNext()->geometry().right(), dialog().width() - 11);
            dialog().hide();
        }
    }

    // The button said "firmware" whatever the boxes chose.
    void theUpdateButtonNamesTheChosenOperations()
    {
        const struct {
            bool firmware, readFirmware, configuration, readConfiguration;
            const char* caption;
        } cases[] = {
            {true, true, true, true, "Execute update firmware and configuration"},
            {true, false, false, true, "Execute update firmware"},
            {false, true, true, false, "Execute update configuration"},
            {false, true, false, false, "Execute read firmware"},
            {false, false, false, true, "Execute read configuration"},
            {false, true, false, true, "Execute read firmware and configuration"},
            {false, false, false, false, "Execute (no operation chosen)"},
        };
        show();
        findDevice();
        QTest::mouseClick(dialog().btnNext(), Qt::LeftButton);
        for (const auto& c : cases) {
            const bool ticks[] = {c.firmware, c.readFirmware, c.configuration, c.readConfiguration};
            QCheckBox* boxes[] = {dialog().cbFirmware(), dialog().cbReadFirm(), dialog().cbConf(),
                                  dialog().cbReadConf()};
            for (int i = 0; i < 4; ++i) {
                if (boxes[i]->isChecked() != ticks[i]) QTest::keyClick(boxes[i], Qt::Key_Space);
            }
            QCOMPARE(withoutAccelerator(dialog().btnUpdate()->text()), QString::fromUtf8(c.caption));
            QVERIFY(dialog().btnUpdate()->geometry().right() < dialog().width());
        }
    }

    void lastIpFillsTheEditsWithoutPinging()
    {
        context().lastIp = "300.1.1.1";
        show();
        QCOMPARE(editTexts(dialog()), QStringList({"0", "0", "0", "0"}));
        dialog().hide();
        context().lastIp = "192.168.2.205";
        show();
        QCOMPARE(editTexts(dialog()), QStringList({"192", "168", "2", "205"}));
        dialog().hide();
        for (const char* invalid : {"300.1.1.1", "", "10.0.0"}) {
            context().lastIp = invalid;
            show();
            QCOMPARE(editTexts(dialog()), QStringList({"192", "168", "2", "205"}));
            dialog().hide();
        }
        QVERIFY(recording().icmpEcho.requests.empty());
    }

    void theDotKeyMovesOnToTheNextOctet()
    {
        show();
        QLineEdit* first = dialog().eIp(0);
        QVERIFY(first->hasFocus());
        first->clear();
        QTest::keyClicks(first, "10");
        QTest::keyClick(first, '.');
        QVERIFY(dialog().eIp(1)->hasFocus());
        QTest::keyClicks(dialog().eIp(1), "0");
        QCOMPARE(first->text(), QStringLiteral("10"));
        QCOMPARE(dialog().eIp(1)->text(), QStringLiteral("0"));

        QTest::keyClick(dialog().eIp(1), '.');
        QTest::keyClicks(dialog().eIp(2), "5.");
        QVERIFY(dialog().eIp(3)->hasFocus());
        QCOMPARE(dialog().eIp(2)->text(), QStringLiteral("5"));
        // The last octet has no filter: its dot stays.
        QTest::keyClicks(dialog().eIp(3), "7.");
        QCOMPARE(dialog().eIp(3)->text(), QStringLiteral("7."));
    }

    void theKeyboardAloneLeadsFromTheAddressToTheUpdate()
    {
        show();
        typeIntoFocus("127.0.0.1");
        QCOMPARE(editTexts(dialog()), QStringList({"127", "0", "0", "1"}));
        // Enter in an octet pings; after the reply, Tab leads to Next, and Enter goes on.
        QVERIFY(dialog().btnPing()->isDefault());
        QTest::keyClick(dialog().eIp(3), Qt::Key_Return);
        recording().icmpEcho.answer(kReply);
        recording().icmpEcho.answer(kReply);
        QVERIFY(dialog().eseguiPing());
        QVERIFY(dialog().btnNext()->isDefault() && !dialog().btnPing()->isDefault());
        QTest::keyClick(dialog().eIp(3), Qt::Key_Tab);
        QVERIFY(dialog().btnPing()->hasFocus());
        QTest::keyClick(dialog().btnPing(), Qt::Key_Tab);
        QVERIFY(dialog().btnNext()->hasFocus());
        QTest::keyClick(dialog().btnNext(), Qt::Key_Return);
        QVERIFY(dialog().optionsPageShown());
        QVERIFY(dialog().cbFirmware()->hasFocus());
        // On the options page Enter starts the update the boxes choose.
        QVERIFY(dialog().btnUpdate()->isDefault());
        QTest::keyClick(dialog().cbFirmware(), Qt::Key_Space);
        QVERIFY(!dialog().cbFirmware()->isChecked());
        for (int i = 0; i < 4; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(dialog().btnUpdate()->hasFocus());
        QTest::keyClick(dialog().btnUpdate(), Qt::Key_Return);
        QCOMPARE(recording().programRunner.runs.size(), size_t(1));
        QCOMPARE(recording().programRunner.runs[0].arguments[2], std::string("NO"));
    }

    void aPingFindsTheDeviceAndNextTakesTheAddressAsTyped()
    {
        show();
        setEdits(dialog(), {"010", "0", "0", "7"});
        QTest::mouseClick(dialog().btnPing(), Qt::LeftButton);
        // No second ping while one runs, and the address stays as pinged.
        QVERIFY(!dialog().btnPing()->isEnabled());
        QVERIFY(dialog().eIp(0)->isReadOnly());
        QCOMPARE(dialog().lPing()->text(), QStringLiteral("Searching the device..."));
        dialog().btnPingClick();
        QCOMPARE(recording().icmpEcho.requests.size(), size_t(1));
        QCOMPARE(recording().icmpEcho.requests[0].address, (Ipv4Address{10, 0, 0, 7}));

        recording().icmpEcho.answer(kReply);
        QVERIFY(dialog().pinging());
        recording().icmpEcho.answer(kReply);
        QVERIFY(!dialog().pinging());
        QCOMPARE(dialog().lPing()->text(), QStringLiteral("Device Found!"));
        QCOMPARE(textColour(dialog().lPing()), QColor(0, 128, 0));
        QVERIFY(dialog().btnPing()->isEnabled());
        QVERIFY(!dialog().eIp(0)->isReadOnly());

        QTest::mouseClick(dialog().btnNext(), Qt::LeftButton);
        QVERIFY(dialog().optionsPageShown());
        QCOMPARE(context().lastIp, std::string("010.0.0.7"));
        QVERIFY(recording().prompt.errors.isEmpty());
    }

    void nextRefusesUntilAPingOfThisShowingFoundTheDevice()
    {
        show();
        QTest::mouseClick(dialog().btnNext(), Qt::LeftButton);
        QCOMPARE(recording().prompt.errors, QStringList{kDeviceNotInNetwork});

        // Found in the last showing: the new one starts over.
        findDevice();
        dialog().hide();
        show();
        QVERIFY(dialog().lPing()->text().isEmpty());
        QTest::mouseClick(dialog().btnNext(), Qt::LeftButton);
        QCOMPARE(recording().prompt.errors.size(), 2);
        QVERIFY(!dialog().optionsPageShown());

        // A silent address after a found one: not found once 10 s have passed.
        findDevice();
        QTest::mouseClick(dialog().btnPing(), Qt::LeftButton);
        for (int i = 0; i < 30 && dialog().pinging(); ++i) {
            recording().clock.advance(400ms);
            recording().icmpEcho.answer(kSilence);
        }
        QCOMPARE(dialog().lPing()->text(), QStringLiteral("Device Not Found!"));
        QCOMPARE(textColour(dialog().lPing()), QColor(255, 0, 0));
        QTest::mouseClick(dialog().btnNext(), Qt::LeftButton);
        QCOMPARE(recording().prompt.errors.size(), 3);

        // An address changed after it was found has not been pinged.
        findDevice();
        QTest::keyClicks(dialog().eIp(3), "1");
        QVERIFY(dialog().lPing()->text().isEmpty());
        QTest::mouseClick(dialog().btnNext(), Qt::LeftButton);
        QCOMPARE(recording().prompt.errors, QStringList(4, kDeviceNotInNetwork));
        QVERIFY(!dialog().optionsPageShown());
    }

    void pingErrorsShowInRedAndAForbiddenPingSaysWhy()
    {
        show();
        setEdits(dialog(), {"300", "1", "1", "1"});
        QTest::mouseClick(dialog().btnPing(), Qt::LeftButton);
        QCOMPARE(dialog().lPing()->text(), QStringLiteral("Error!!! Check the Ip Address"));
        QCOMPARE(textColour(dialog().lPing()), QColor(255, 0, 0));
        QVERIFY(recording().icmpEcho.requests.empty());
        QVERIFY(dialog().btnPing()->isEnabled());

        setEdits(dialog(), {"127", "0", "0", "1"});
        QTest::mouseClick(dialog().btnPing(), Qt::LeftButton);
        recording().icmpEcho.answer({EchoResult::Kind::NotPermitted, "Operation not permitted"});
        QCOMPARE(dialog().lPing()->text(), QStringLiteral("Ping not permitted!"));
        QCOMPARE(textColour(dialog().lPing()), QColor(255, 0, 0));
        QCOMPARE(
            recording().prompt.errors,
            QStringList{"Error! This computer does not let the configurator send a ping: Operation not permitted"});
        QVERIFY(!dialog().eseguiPing());
    }

    void closingDuringAPingDropsItsAnswer()
    {
        show();
        QTest::mouseClick(dialog().btnPing(), Qt::LeftButton);
        QTest::mouseClick(dialog().btnCancel(), Qt::LeftButton);
        QVERIFY(!dialog().isVisible());
        recording().icmpEcho.answer(kReply);
        QCOMPARE(recording().icmpEcho.requests.size(), size_t(1));
        show();
        QVERIFY(dialog().btnPing()->isEnabled());
        QVERIFY(dialog().lPing()->text().isEmpty());
        QVERIFY(!dialog().eseguiPing());
    }

    void theCheckBoxesKeepTheirChoiceAcrossShowings()
    {
        show();
        findDevice();
        QTest::mouseClick(dialog().btnNext(), Qt::LeftButton);
        QTest::mouseClick(dialog().cbReadFirm(), Qt::LeftButton);
        QTest::keyClick(dialog().cbReadConf(), Qt::Key_Space);
        dialog().hide();
        show();
        QVERIFY(!dialog().optionsPageShown());
        findDevice();
        QTest::mouseClick(dialog().btnNext(), Qt::LeftButton);
        QVERIFY(dialog().cbFirmware()->isChecked());
        QVERIFY(!dialog().cbReadFirm()->isChecked());
        QVERIFY(dialog().cbConf()->isChecked());
        QVERIFY(!dialog().cbReadConf()->isChecked());
    }

    void updateRunsTheProgramBehindAWaitDialogAndTellsWhenItCannotStart()
    {
        show();
        setEdits(dialog(), {"10", "0", "0", "7"});
        findDevice();
        QTest::mouseClick(dialog().btnNext(), Qt::LeftButton);
        QTest::mouseClick(dialog().cbFirmware(), Qt::LeftButton);
        QTest::mouseClick(dialog().btnUpdate(), Qt::LeftButton);

        RecordingProgramRunner& runner = recording().programRunner;
        QCOMPARE(runner.runs.size(), size_t(1));
        const auto native = [this](const QString& name) {
            return QDir::toNativeSeparators(home_->path() + name).toStdString();
        };
        const std::string program = native("/TCP_31840_Update" + kProgramSuffix);
        QCOMPARE(runner.runs[0].program, program);
        QCOMPARE(runner.runs[0].arguments,
                 (std::vector<std::string>{"10.0.0.7", "2007", "NO", "FR", "PW", "PR", "0",
                                           native("/MASTER/sim31840.sim"), native("/PROJECTS/PLANT/bin")}));
        QCOMPARE(runner.runs[0].cap, 150000ms);
        QVERIFY(dialog().waitDialog()->isVisible());
        QCOMPARE(dialog().waitDialog()->textLabel()->text(),
                 QStringLiteral("The update program is running. Please wait until it ends."));
        QVERIFY(dialog().waitDialog()->isModal());
        runner.report({ProgramEvent::Kind::Started, {}, 0});
        QVERIFY(dialog().waitDialog()->isVisible());
        runner.report({ProgramEvent::Kind::Finished, {}, 0});
        QVERIFY(!dialog().waitDialog()->isVisible());
        QVERIFY(dialog().optionsPageShown());
        QVERIFY(recording().prompt.errors.isEmpty());

        QTest::mouseClick(dialog().btnUpdate(), Qt::LeftButton);
        runner.report({ProgramEvent::Kind::FailedToStart, "No such file or directory", 0});
        QVERIFY(!dialog().waitDialog()->isVisible());
        QCOMPARE(recording().prompt.errors,
                 QStringList{QString::fromStdString("Error! The update program could not be started: " + program +
                                                    ": No such file or directory")});
    }

    void theKeyboardStaysOffNextWhileAPingRuns()
    {
        show();
        dialog().btnPing()->setFocus();
        QTest::keyClick(dialog().btnPing(), Qt::Key_Space);
        QVERIFY(dialog().pinging());
        // The disabled Ping hands the focus to the address, not to Next.
        QVERIFY(dialog().eIp(3)->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(recording().prompt.errors.isEmpty());
        QCOMPARE(recording().icmpEcho.requests.size(), size_t(1));
        QCOMPARE(dialog().eIp(3)->text(), QStringLiteral("205"));
        recording().icmpEcho.answer(kReply);
        recording().icmpEcho.answer(kReply);
        QVERIFY(dialog().btnNext()->hasFocus());

        // Not found: the focus comes back to Ping.
        dialog().btnPing()->setFocus();
        QTest::keyClick(dialog().btnPing(), Qt::Key_Space);
        for (int i = 0; i < 30 && dialog().pinging(); ++i) {
            recording().clock.advance(400ms);
            recording().icmpEcho.answer(kSilence);
        }
        QVERIFY(dialog().btnPing()->hasFocus());
    }

    void theWindowWaitsPastTheCapAndReturnsOnlyWhenTheProgramHasEnded()
    {
        QVERIFY(QDir().mkpath(QString::fromStdString(utf8FromPath(context().masterDir))));
        QFile(QString::fromStdString(utf8FromPath(context().masterDir / "sim31840.sim"))).open(QIODevice::WriteOnly);
        show();
        findDevice();
        QTest::mouseClick(dialog().btnNext(), Qt::LeftButton);
        dialog().btnUpdate()->setFocus();
        QTest::keyClick(dialog().btnUpdate(), Qt::Key_Space);
        RecordingProgramRunner& runner = recording().programRunner;
        QCOMPARE(runner.runs.size(), size_t(1));
        QCOMPARE(runner.runs[0].arguments[2], std::string("FW"));
        runner.report({ProgramEvent::Kind::Started, {}, 0});
        QVERIFY(!dialog().btnUpdate()->isEnabled());

        runner.report({ProgramEvent::Kind::StillRunning, {}, 0});
        WaitDialog& wait = *dialog().waitDialog();
        QVERIFY(wait.isVisible() && wait.isModal());
        QCOMPARE(wait.textLabel()->text(),
                 QStringLiteral("The update program is still running. Stopping it while it writes the firmware could "
                                "leave the converter without firmware, so wait until it ends: this window closes by "
                                "itself then."));
        // Neither the close box, Escape nor a second Execute get past the wait.
        dialog().reject();
        QTest::keyClick(&wait, Qt::Key_Escape);
        wait.close();
        dialog().btnUpdateClick();
        QVERIFY(dialog().isVisible() && wait.isVisible());
        QCOMPARE(runner.runs.size(), size_t(1));
        QVERIFY(dialog().updateRunning());

        runner.report({ProgramEvent::Kind::Finished, {}, 0});
        QVERIFY(!wait.isVisible());
        QVERIFY(!dialog().updateRunning());
        QVERIFY(dialog().btnUpdate()->isEnabled());
        QVERIFY(dialog().btnUpdate()->hasFocus());
        QVERIFY(dialog().optionsPageShown());
        QVERIFY(recording().prompt.errors.isEmpty());
    }

    void howTheProgramEndedIsTold()
    {
        const QString home = home_->path();
        const struct {
            const char* name;
            ProgramEvent end;
            QStringList errors;
        } cases[] = {
            {"exit code 0", {ProgramEvent::Kind::Finished, {}, 0}, {}},
            {"exit code 3",
             {ProgramEvent::Kind::Finished, {}, 3},
             {"Error! The update program ended with the exit code 3"}},
            {"exit code -1",
             {ProgramEvent::Kind::Finished, {}, -1},
             {"Error! The update program ended with the exit code -1"}},
            {"crashed",
             {ProgramEvent::Kind::Finished, {}, 0, true},
             {"Error! The update program did not end normally: it crashed or was stopped."}},
            {"not started",
             {ProgramEvent::Kind::FailedToStart, "Permission denied", 0},
             {"Error! The update program could not be started: " +
              QDir::toNativeSeparators(home + "/TCP_31840_Update" + kProgramSuffix) + ": Permission denied"}},
        };
        show();
        findDevice();
        QTest::mouseClick(dialog().btnNext(), Qt::LeftButton);
        QTest::mouseClick(dialog().cbFirmware(), Qt::LeftButton);
        for (const auto& c : cases) {
            recording().prompt.errors.clear();
            QTest::mouseClick(dialog().btnUpdate(), Qt::LeftButton);
            recording().programRunner.report(c.end);
            QCOMPARE(recording().prompt.errors, c.errors);
            QVERIFY2(!dialog().waitDialog()->isVisible() && dialog().btnUpdate()->isEnabled(), c.name);
        }
    }

    void firmwareTickedWithoutItsImageStartsNothing()
    {
        const QString image = home_->path() + "/MASTER/sim31840.sim";
        show();
        findDevice();
        QTest::mouseClick(dialog().btnNext(), Qt::LeftButton);
        QTest::mouseClick(dialog().btnUpdate(), Qt::LeftButton);
        // A folder of that name is no image either.
        QVERIFY(QDir().mkpath(image));
        QTest::mouseClick(dialog().btnUpdate(), Qt::LeftButton);
        const QString refusal = "Error! Firmware is ticked, but the firmware image is missing, so the update program "
                                "was not started: " +
                                QDir::toNativeSeparators(image);
        QCOMPARE(recording().prompt.errors, QStringList({refusal, refusal}));
        QVERIFY(recording().programRunner.runs.empty());
        QVERIFY(!dialog().waitDialog()->isVisible() && dialog().btnUpdate()->isEnabled());

        // Without FW the image is not needed.
        QTest::mouseClick(dialog().cbFirmware(), Qt::LeftButton);
        QTest::mouseClick(dialog().btnUpdate(), Qt::LeftButton);
        QCOMPARE(recording().programRunner.runs.size(), size_t(1));
    }

    // Real stand-in programs: one that outlives the cap (the clock moved on by
    // hand) and then exits with 3.
    void aStandInProgramOutlivesTheCapThenExitsWithThree()
    {
        const QString home = home_->path();
        QVERIFY(QDir(home).mkpath("MASTER"));
        QFile(home + "/MASTER/sim31840.sim").open(QIODevice::WriteOnly);
        placeStandInUpdateProgram(home);
        // It runs until the test puts the stop file beside it, then exits with 3.
        qputenv("TESSERA_STAND_IN_STOP_FILE", (home + "/stop").toUtf8());
        qputenv("TESSERA_STAND_IN_EXIT_CODE", "3");
        const auto environment = qScopeGuard([] {
            qunsetenv("TESSERA_STAND_IN_STOP_FILE");
            qunsetenv("TESSERA_STAND_IN_EXIT_CODE");
        });
        ManualClock clock;
        QtProgramRunner runner(clock);
        RecordingServices others;
        Services services{others.prompt, others.fileDialogs, others.urlOpener, runner,         others.icmpEcho,
                          others.clock,  others.httpClient,  others.udpPorts,  others.canBuses};
        BootTcpDialog window(*session_, services);
        window.setHandOver({0, context().masterDir, context().confDir});
        window.show();
        QTest::mouseClick(window.btnPing(), Qt::LeftButton);
        others.icmpEcho.answer(kReply);
        others.icmpEcho.answer(kReply);
        QTest::mouseClick(window.btnNext(), Qt::LeftButton);
        QTest::mouseClick(window.btnUpdate(), Qt::LeftButton);
        WaitDialog& wait = *window.waitDialog();
        QVERIFY(wait.isVisible());
        QCOMPARE(wait.textLabel()->text(), QStringLiteral("The update program is running. Please wait until it ends."));

        QTest::qWait(100);
        clock.advance(150s);
        QTRY_VERIFY(wait.textLabel()->text().startsWith("The update program is still running."));
        clock.advance(3600s);
        QTest::qWait(100);
        QVERIFY(wait.isVisible() && !window.btnUpdate()->isEnabled());
        QVERIFY(others.prompt.errors.isEmpty());

        QFile(home + "/stop").open(QIODevice::WriteOnly);
        QTRY_VERIFY_WITH_TIMEOUT(!wait.isVisible(), 5000);
        QCOMPARE(others.prompt.errors, QStringList{"Error! The update program ended with the exit code 3"});
        QVERIFY(window.btnUpdate()->isEnabled());
    }

    void aFolderWithADoubleQuoteIsRefusedBeforeTheProgramStarts()
    {
        context().confDir = context().exeDir / "PROJECTS" / "Plant \"North\"";
        show();
        findDevice();
        QTest::mouseClick(dialog().btnNext(), Qt::LeftButton);
        QTest::mouseClick(dialog().btnUpdate(), Qt::LeftButton);
        QVERIFY(recording().programRunner.runs.empty());
        QCOMPARE(recording().prompt.errors.size(), 1);
        QVERIFY2(QDir::fromNativeSeparators(recording().prompt.errors[0]).endsWith("/PROJECTS/Plant \"North\"/bin"),
                 qPrintable(recording().prompt.errors[0]));
        QVERIFY(!dialog().waitDialog()->isVisible());
    }

    void aRealPingOfTheLoopbackAddressFindsTheDevice()
    {
        const EchoResult probe = sendSystemIcmpEcho({127, 0, 0, 1}, 1024, 400ms);
        if (probe.kind == EchoResult::Kind::NotPermitted) {
            QSKIP(qPrintable("this machine does not let the tests send ICMP echo requests: " +
                             QString::fromStdString(probe.reason)));
        }
        QtIcmpEcho echo;
        SteadyClock clock;
        RecordingServices others;
        Services services{others.prompt, others.fileDialogs, others.urlOpener, others.programRunner, echo,
                          clock,         others.httpClient,  others.udpPorts,  others.canBuses};
        BootTcpDialog real(*session_, services);
        real.show();
        setEdits(real, {"127", "0", "0", "1"});
        // The loopback answers so fast that on a busy machine the ping may
        // have ended before the click returns; the waiting is the fake echo's tests'.
        QTest::mouseClick(real.btnPing(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!real.pinging(), 12000);
        QCOMPARE(real.lPing()->text(), QStringLiteral("Device Found!"));
        QVERIFY(real.eseguiPing());
    }

    void updateDeviceLeadsToTheUpdateProgramWithItsCommandLine()
    {
        // A home with a blank, as under "Program Files".
        QTemporaryDir home(QDir::tempPath() + "/Tessera home XXXXXX");
        QVERIFY(QDir(home.path()).mkpath("PROJECTS/PLANT/bin"));
        placeStandInUpdateProgram(home.path());
        QVERIFY(QDir(home.path()).mkpath("MASTER"));
        QFile(home.filePath("MASTER/sim31840.sim")).open(QIODevice::WriteOnly);
        SteadyClock clock;
        QtProgramRunner runner(clock);
        RecordingServices others;
        Services services{others.prompt, others.fileDialogs, others.urlOpener, runner,         others.icmpEcho,
                          others.clock,  others.httpClient,  others.udpPorts,  others.canBuses};
        Configurator app(home.path(), services);
        activateConfiguration(app.session().context, "PLANT");
        BootTcpDialog& window = app.bootTcp();

        QTimer::singleShot(0, [&] {
            QVERIFY(window.isVisible());
            setEdits(window, {"127", "0", "0", "1"});
            QTest::mouseClick(window.btnPing(), Qt::LeftButton);
            others.icmpEcho.answer(kReply);
            others.icmpEcho.answer(kReply);
            QTest::mouseClick(window.btnNext(), Qt::LeftButton);
            QTest::mouseClick(window.cbReadFirm(), Qt::LeftButton);
            QTest::mouseClick(window.btnUpdate(), Qt::LeftButton);
            QVERIFY(window.waitDialog()->isVisible());
            QTRY_VERIFY_WITH_TIMEOUT(!window.waitDialog()->isVisible(), 10000);
            window.reject();
        });
        QTest::mouseClick(app.mainWindow().btnCreateBin(), Qt::LeftButton);
        QCOMPARE(others.prompt.errors, QStringList());

        // 127.0.0.1 2007 FW NO PW PR 0 "<home>/MASTER/sim31840.sim" "<home>/PROJECTS/PLANT/bin", in the
        // system's separators.
        const QString master = QDir::toNativeSeparators(home.path() + "/MASTER/sim31840.sim");
        const QString bin = QDir::toNativeSeparators(home.path() + "/PROJECTS/PLANT/bin");
        QCOMPARE(standInArguments(home.path()),
                 QStringList({"127.0.0.1", "2007", "FW", "NO", "PW", "PR", "0", master, bin}));
#ifdef _WIN32
        // Exactly the line built, after the program's own path.
        const QString line = QString::fromUtf8(standInRecord(home.path(), "command_line.txt"));
        QVERIFY2(line.startsWith('"' + QDir::toNativeSeparators(home.path()) + "\\TCP_31840_Update.exe\" "),
                 qPrintable(line));
        QVERIFY2(line.endsWith(" 127.0.0.1 2007 FW NO PW PR 0 \"" + master + "\" \"" + bin + '"'), qPrintable(line));
#endif
        QCOMPARE(app.session().context.lastIp, std::string("127.0.0.1"));
    }
};

QTEST_MAIN(BootTcpDialogTest)
#include "boot_tcp_dialog_test.moc"

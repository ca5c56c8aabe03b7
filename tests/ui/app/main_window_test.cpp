#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/can/frame_columns.h"
#include "core/language/text_entries.h"
#include "core/platform/paths.h"
#include "core/session/settings_file.h"
#include "link_target.h"
#include "recording_services.h"
#include "ui/app/about_dialog.h"
#include "ui/app/configurator.h"
#include "ui/app/main_window.h"
#include "ui/can/frames_window.h"
#include "ui/projects/new_project_dialog.h"
#include "ui/projects/open_conf_dialog.h"
#include "ui/table_view/editing_table.h"
#include "ui/table_view/text_table_model.h"
#include "ui/update/boot_tcp_dialog.h"
#include "ui/widgets/user_prompt.h"
#include "ui/widgets/window_style.h"
#include "unreadable_file.h"

using namespace tessera;

namespace {

const QString kNoConfiguration = QStringLiteral("None Configuration Opened ");
const QString kUseStep1 = QStringLiteral("Use Step1 to open or create new configuration");
const QString kProjectNotValid = QStringLiteral("Error! Project not Valid");

// Runs action once the next modal dialog is up, then lets the caller exec it.
void whenModal(std::function<void()> action)
{
    QTimer::singleShot(0, std::move(action));
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void writeSettings(const QString& home, const std::string& confName)
{
    RememberedSettings settings = defaultSettings();
    settings.confName = confName;
    QVERIFY(writeSettingsFile(pathFromUtf8((home + "/Tessera.xml").toStdString()), settings).ok());
}

// A recording prompt whose boxes take the keyboard while they are up, as
// real message boxes do, and leave no window active when they close.
class BoxShowingPrompt : public RecordingPrompt {
public:
    bool ask(QWidget* parent, const QString& text) override
    {
        showBox(parent);
        return RecordingPrompt::ask(parent, text);
    }
    void warning(QWidget* parent, const QString& text) override
    {
        showBox(parent);
        RecordingPrompt::warning(parent, text);
    }

private:
    static void showBox(QWidget* parent)
    {
        QDialog box(parent);
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        box.hide();
    }
};

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> homeDir_;
    QString home() const { return homeDir_->path(); }
    std::unique_ptr<RecordingServices> recordingOwner_;
    RecordingServices* recording = nullptr;

    std::unique_ptr<Configurator> start() { return std::make_unique<Configurator>(home(), recording->services()); }

private slots:
    void init()
    {
        homeDir_ = std::make_unique<QTemporaryDir>();
        recordingOwner_ = std::make_unique<RecordingServices>();
        recording = recordingOwner_.get();
    }

    void layoutFollowsTheFixedFigures()
    {
        auto app = start();
        MainWindow& window = app->mainWindow();
        QCOMPARE(window.size(), QSize(694, 484));
        QCOMPARE(window.btnCreateBin()->geometry(), QRect(80, 332, 170, 36));
        QCOMPARE(window.btnNew()->geometry(), QRect(80, 112, 170, 36));
        QCOMPARE(window.btnOpen()->geometry(), QRect(258, 112, 170, 36));
        QCOMPARE(window.btnCanSendFrames()->geometry(), QRect(80, 288, 170, 36));
        QCOMPARE(window.btnInfo()->geometry(), QRect(516, 8, 50, 50));
        QCOMPARE(window.btnClose()->geometry(), QRect(632, 8, 50, 50));
        QCOMPARE(window.btnInfo()->toolTip(), QStringLiteral("Information (Alt+I)"));
        QCOMPARE(window.btnCreateBin()->text(), QStringLiteral("&Update Device"));
        QVERIFY(!window.llUpdate()->isVisibleTo(&window));
        QCOMPARE(window.palette().color(QPalette::Window), QColor(248, 247, 237));
        QVERIFY(window.windowTitle().endsWith(" - Configurator VK31840 - BACnet Master / CAN "));
    }

    // Looking the buttons' pictures up in the desktop's icon themes took 35 ms
    // of every start: they are the program's own, at 16 and 32 pixels.
    void theButtonsPicturesAreTheProgramsOwnNotTheIconThemes()
    {
        auto app = start();
        MainWindow& window = app->mainWindow();
        for (QPushButton* button :
             {window.btnNew(), window.btnOpen(), window.btnPrmGen(), window.btnSetBACnetAccess(),
              window.btnCanRecFrames(), window.btnCanSendFrames(), window.btnCreateBin(), window.btnMemoryMap(),
              window.btnReport(), window.btnInfo(), window.btnOpz(), window.btnClose()}) {
            QCOMPARE(button->icon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
            QVERIFY(button->icon().name().isEmpty());
        }
    }

    void withoutConfigurationTheStepsAreRefused()
    {
        auto app = start();
        MainWindow& window = app->mainWindow();
        QCOMPARE(window.nameConf()->text(), kNoConfiguration);
        QCOMPARE(window.nameConfL2()->text(), kUseStep1);
        for (QPushButton* step : {window.btnPrmGen(), window.btnSetBACnetAccess(), window.btnCanRecFrames(),
                                  window.btnCanSendFrames(), window.btnCreateBin()}) {
            QTest::mouseClick(step, Qt::LeftButton);
        }
        QCOMPARE(recording->prompt.errors, QStringList(5, kProjectNotValid));
    }

    void deletedRememberedConfigurationIsNotActiveAndItsNameIsKept()
    {
        writeSettings(home(), "GONE");
        {
            auto app = start();
            QCOMPARE(app->mainWindow().nameConf()->text(), kNoConfiguration);
            QTest::mouseClick(app->mainWindow().btnPrmGen(), Qt::LeftButton);
            QCOMPARE(recording->prompt.errors, QStringList{kProjectNotValid});
            app->mainWindow().close();
        }
        QCOMPARE(readSettingsFile(pathFromUtf8((home() + "/Tessera.xml").toStdString())).confName, std::string("GONE"));
    }

    void newConfigurationIsCreatedWithEnterAndBecomesActive()
    {
        auto app = start();
        NewProjectDialog& dialog = app->newProject();
        whenModal([&] {
            QVERIFY(dialog.isVisible());
            QVERIFY(dialog.nameEdit()->text().isEmpty());
            dialog.nameEdit()->setText("PLANT");
            QTest::keyClick(dialog.nameEdit(), Qt::Key_Return);
        });
        QTest::mouseClick(app->mainWindow().btnNew(), Qt::LeftButton);
        QVERIFY(QDir(home() + "/PROJECTS/PLANT/bin").exists());
        QCOMPARE(app->mainWindow().nameConf()->text(), QStringLiteral("Opened Configuration of the Converter : "));
        QCOMPARE(app->mainWindow().nameConfL2()->text(), QStringLiteral("PLANT"));
        QVERIFY(app->session().context.configurationActive());
        QCOMPARE(QString::fromStdString(utf8FromPath(app->session().context.parGenFile)),
                 QDir::toNativeSeparators(home() + "/PROJECTS/PLANT/ParGen.xml"));
    }

    void newConfigurationRefusesBadNamesAndStaysOpen()
    {
        QDir(home()).mkpath("PROJECTS/PLANT");
        auto app = start();
        NewProjectDialog& dialog = app->newProject();
        whenModal([&] {
            QTest::keyClick(dialog.nameEdit(), Qt::Key_Return); // empty
            dialog.nameEdit()->setText("plant");                // exists in other letter case
            QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
            dialog.nameEdit()->setText("../x");
            QTest::keyClick(dialog.nameEdit(), Qt::Key_Return);
            dialog.nameEdit()->setText("Plant North ");
            QTest::keyClick(dialog.nameEdit(), Qt::Key_Return);
            QVERIFY(dialog.isVisible());
            QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("Plant North "));
            dialog.reject();
        });
        QTest::mouseClick(app->mainWindow().btnNew(), Qt::LeftButton);
        // Each refusal of a name says which rule it broke.
        QCOMPARE(recording->prompt.errors,
                 (QStringList{"Error! Name Project is not valid",
                              "Error! Name project is not valid because directory already exists",
                              "Error! Name project is not valid: a name may not begin with a dot, which would hide "
                              "the folder.",
                              "Error! Name project is not valid: a name may not begin or end with a blank."}));
        QVERIFY(!QDir(home() + "/x").exists());
        QVERIFY(!app->session().context.configurationActive());
    }

    void openPreselectsIgnoringCaseAndListsFoldersOnly()
    {
        QDir(home()).mkpath("PROJECTS/Alpha");
        QDir(home()).mkpath("PROJECTS/Plant");
        QFile file(home() + "/PROJECTS/readme.txt");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        auto app = start();
        activateConfiguration(app->session().context, "PLANT");
        OpenConfDialog& dialog = app->openConf();
        whenModal([&] {
            QCOMPARE(dialog.listBox()->count(), 2);
            QCOMPARE(dialog.listBox()->currentItem()->text(), QStringLiteral("Plant"));
            QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        });
        QTest::mouseClick(app->mainWindow().btnOpen(), Qt::LeftButton);
        QCOMPARE(app->session().context.confName, std::string("Plant"));
        QCOMPARE(app->mainWindow().nameConfL2()->text(), QStringLiteral("Plant"));
    }

    void openWithoutClickOpensTheFirstListedFolder()
    {
        QDir(home()).mkpath("PROJECTS/Beta");
        QDir(home()).mkpath("PROJECTS/alpha");
        auto app = start();
        whenModal([&] { QTest::mouseClick(app->openConf().okButton(), Qt::LeftButton); });
        QTest::mouseClick(app->mainWindow().btnOpen(), Qt::LeftButton);
        QCOMPARE(app->session().context.confName, std::string("alpha"));
        QVERIFY(app->session().context.configurationActive());
    }

    void enterInTheListOpensTheChosenConfiguration()
    {
        QDir(home()).mkpath("PROJECTS/alpha");
        QDir(home()).mkpath("PROJECTS/Beta");
        auto app = start();
        whenModal([&] {
            QListWidget* list = app->openConf().listBox();
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
        });
        QTest::mouseClick(app->mainWindow().btnOpen(), Qt::LeftButton);
        QCOMPARE(app->session().context.confName, std::string("Beta"));
    }

    void openWithAnEmptyListLeavesNoConfigurationActive()
    {
        auto app = start();
        activateConfiguration(app->session().context, "");
        whenModal([&] { QTest::mouseClick(app->openConf().okButton(), Qt::LeftButton); });
        QTest::mouseClick(app->mainWindow().btnOpen(), Qt::LeftButton);
        QVERIFY(!app->session().context.configurationActive());
        QCOMPARE(app->mainWindow().nameConf()->text(), kNoConfiguration);
    }

    void closingWritesTheSettingsFile()
    {
        auto app = start();
        app->session().context.lastIp = "10.0.0.9";
        QTest::mouseClick(app->mainWindow().btnClose(), Qt::LeftButton);
        const RememberedSettings saved = readSettingsFile(pathFromUtf8((home() + "/Tessera.xml").toStdString()));
        QCOMPARE(saved.lastIp, std::string("10.0.0.9"));
    }

    void makerLinksOpenTheHomePage()
    {
        auto app = start();
        QTest::mouseClick(app->mainWindow().quandel(), Qt::LeftButton);
        QCOMPARE(recording->urlOpener.urls.size(), 1);
        QCOMPARE(recording->urlOpener.urls.front().path(), QStringLiteral("/HOME/default.asp"));
        QCOMPARE(recording->urlOpener.urls.front().query(), QStringLiteral("frompg=VK31840"));
    }

    void aboutShowsTheFixedIdentity()
    {
        auto app = start();
        AboutDialog& about = app->about();
        QCOMPARE(about.label(9)->text(), QStringLiteral("VK31840"));
        QCOMPARE(about.label(10)->text(), QStringLiteral("1.001"));
        QCOMPARE(about.label(12)->text(), QStringLiteral("VM31840"));
        QCOMPARE(about.label(1)->text(), QStringLiteral("Software Tessera "));
        QCOMPARE(about.size(), QSize(406, 148));
        QTest::mouseClick(about.label(4), Qt::LeftButton);
        QCOMPARE(recording->urlOpener.urls.size(), 1);
    }

    void updateDeviceCompilesAndWritesTheBankFiles()
    {
        QDir(home()).mkpath("PROJECTS/PLANT/bin");
        writeSettings(home(), "PLANT");
        auto app = start();
        // The update window takes over once the banks are written.
        bool updateWindowShown = false;
        whenModal([&] {
            updateWindowShown = app->bootTcp().isVisible();
            app->bootTcp().reject();
        });
        QTest::mouseClick(app->mainWindow().btnCreateBin(), Qt::LeftButton);
        QVERIFY(updateWindowShown);
        QCOMPARE(recording->prompt.errors, QStringList());
        QCOMPARE(app->mainWindow().bankType(), 0);
        QCOMPARE(QFileInfo(home() + "/PROJECTS/PLANT/bin/bank1.bin").size(), qint64(34816));
        QVERIFY(QFileInfo::exists(home() + "/PROJECTS/PLANT/bin/bank2.bin"));
        QCOMPARE(QFileInfo(home() + "/PROJECTS/PLANT/bin/bank2.bin").size(), qint64(0));
    }

    void updateDeviceRunsTheChecksOfTheWindowsFirst()
    {
        QDir(home()).mkpath("PROJECTS/PLANT/bin");
        writeSettings(home(), "PLANT");
        writeFile(home() + "/PROJECTS/PLANT/ParGen.xml",
                  "<Par_Gen><BACnet_Master_Type>7</BACnet_Master_Type></Par_Gen>");
        auto app = start();
        QTest::mouseClick(app->mainWindow().btnCreateBin(), Qt::LeftButton);
        QCOMPARE(recording->prompt.errors.size(), 1);
        QVERIFY2(recording->prompt.errors.front().endsWith(
                     "Update Device again:\nParGen.xml: Error BACnet!! BACnet type must be between 0 and 2, the "
                     "file holds 7"),
                 qPrintable(recording->prompt.errors.front()));
        // Nothing compiled, written or flashed: the update window never opened.
        QVERIFY(!app->bootTcp().isVisible());
        QCOMPARE(app->mainWindow().bankType(), -1);
        QVERIFY(!QFileInfo::exists(home() + "/PROJECTS/PLANT/bin/bank1.bin"));
    }

    void updateDeviceStopsOnAnUnreadableFileOrAFailedWrite()
    {
        QDir(home()).mkpath("PROJECTS/PLANT");
        writeSettings(home(), "PLANT");
        const QString folder = home() + "/PROJECTS/PLANT";
        writeFile(folder + "/CAN_Send_Frames.xml", "<Transmit_Frames><row COBID=\"1\"");
        auto app = start();
        QTest::mouseClick(app->mainWindow().btnCreateBin(), Qt::LeftButton);
        QCOMPARE(recording->prompt.errors.size(), 1);
        QVERIFY2(recording->prompt.errors.front().contains("\nCAN_Send_Frames.xml: "),
                 qPrintable(recording->prompt.errors.front()));
        QVERIFY(!QFileInfo::exists(folder + "/bin/bank1.bin"));
        QCOMPARE(app->mainWindow().bankType(), -1);

        // A bin that is a file, not a folder, cannot take the bank files.
        QFile::remove(folder + "/CAN_Send_Frames.xml");
        writeFile(folder + "/bin", "not a folder");
        recording->prompt.errors.clear();
        QTest::mouseClick(app->mainWindow().btnCreateBin(), Qt::LeftButton);
        QCOMPARE(recording->prompt.errors.size(), 1);
        QVERIFY2(recording->prompt.errors.front().startsWith(QDir::toNativeSeparators(folder + "/bin")),
                 qPrintable(recording->prompt.errors.front()));
    }

    void anUnreadableLanguageFileIsReportedOnceWithItsPathAndEnglishStays()
    {
        QDir(home()).mkpath("LANGUAGE");
        const QString file = QDir::toNativeSeparators(home() + "/LANGUAGE/Deutsch.lng");
        const UnreadableFile unreadable(file);
        RememberedSettings settings = defaultSettings();
        settings.language = "Deutsch";
        QVERIFY(writeSettingsFile(pathFromUtf8((home() + "/Tessera.xml").toStdString()), settings).ok());

        auto app = start();
        QTRY_COMPARE(recording->prompt.errors.size(), 1);
        const QString message = recording->prompt.errors.front();
        QVERIFY2(message.startsWith(file + ": "), qPrintable(message));
        QCOMPARE(message.count(QStringLiteral("Deutsch.lng")), 1);
        QVERIFY(message.size() > (file + ": ").size());
        QCOMPARE(app->mainWindow().btnCreateBin()->text(), QStringLiteral("&Update Device"));
    }

    void namesAndMessagesAreShownAsTypedNeverAsMarkup()
    {
        auto app = start();
        activateConfiguration(app->session().context, "<h1>BIG");
        app->changeLanguage();
        QLabel* name = app->mainWindow().nameConfL2();
        QCOMPARE(name->text(), QStringLiteral("<h1>BIG"));
        QCOMPARE(name->textFormat(), Qt::PlainText);
        // One ordinary line inside the frame, not a heading spilling out of it.
        QVERIFY(name->sizeHint().height() <= app->mainWindow().nameConf()->sizeHint().height() + 2);

        std::unique_ptr<QMessageBox> box(MessageBoxPrompt::createBox(nullptr, false, "<h1>BIG: cannot read"));
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->text(), QStringLiteral("<h1>BIG: cannot read"));
        QVERIFY(!plainToolTip("<b>x</b>").contains("<b>"));
        QCOMPARE(plainToolTip("Information"), QStringLiteral("Information"));
    }

    void openPrefersTheExactNameOverAnotherLetterCase()
    {
#ifdef _WIN32
        QSKIP("a Windows folder holds no two names that differ only in letter case");
#endif
        QDir(home()).mkpath("PROJECTS/PLANT");
        QDir(home()).mkpath("PROJECTS/Plant");
        auto app = start();
        activateConfiguration(app->session().context, "Plant");
        whenModal([&] {
            QCOMPARE(app->openConf().listBox()->currentItem()->text(), QStringLiteral("Plant"));
            QTest::keyClick(app->openConf().okButton(), Qt::Key_Return);
        });
        QTest::mouseClick(app->mainWindow().btnOpen(), Qt::LeftButton);
        QCOMPARE(app->session().context.confName, std::string("Plant"));
    }

    void enterPressesTheFocusedButtonAndFocusIsVisible()
    {
        auto app = start();
        MainWindow& window = app->mainWindow();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.btnPrmGen()->setFocus();
        QTest::keyClick(window.btnPrmGen(), Qt::Key_Return);
        QTest::keyClick(window.btnCanSendFrames(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(recording->prompt.errors, QStringList(2, kProjectNotValid));

        // A picture button looks different with the focus: the ring shows.
        window.btnOpz()->setFocus();
        const QImage withFocus = window.btnInfo()->grab().toImage();
        window.btnInfo()->setFocus();
        QVERIFY(window.btnInfo()->hasFocus());
        QVERIFY(window.btnInfo()->grab().toImage() != withFocus);

        // OK of New Configuration with an empty name: its refusal shows.
        NewProjectDialog& dialog = app->newProject();
        whenModal([&] {
            dialog.okButton()->setFocus();
            QTest::keyClick(dialog.okButton(), Qt::Key_Return);
            dialog.done(-1);
        });
        dialog.exec();
        QCOMPARE(recording->prompt.errors.size(), 3);
        QCOMPARE(recording->prompt.errors.back(), QStringLiteral("Error! Name Project is not valid"));
    }

    // The keyboard starts on Step 1 and goes through the steps in their
    // order; Alt and a step's key opens it, a cut caption keeps its key.
    void theKeyboardStartsOnStepOneAndAltOpensEachStep()
    {
        auto app = start();
        MainWindow& window = app->mainWindow();
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(QApplication::focusWidget(), window.btnNew());
        QTest::keyClick(window.btnNew(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window.btnOpen());
        QTest::keyClick(window.btnOpen(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window.btnPrmGen());

        // A key of a button clicks it a moment later, as its animation ends.
        QPointer<QWidget> opened;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = modal;
                static_cast<QDialog*>(modal)->reject();
            }
        });
        watch.start(10);
        QTest::keyClick(&window, Qt::Key_N, Qt::AltModifier);
        QTRY_COMPARE(opened.data(), static_cast<QWidget*>(&app->newProject()));
        watch.stop();
        QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
        QTRY_COMPARE(recording->prompt.errors, QStringList{kProjectNotValid});
        // A picture button: its hint names the key.
        QCOMPARE(window.btnOpz()->toolTip(), QStringLiteral("Options (Alt+T)"));

        app->session().strings.set(static_cast<int>(Text::SetCommunication),
                                   "Set the &communication of both sides of the converter");
        app->changeLanguage();
        QVERIFY(window.btnPrmGen()->text().endsWith(QChar(0x2026)));
        QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
        QTRY_COMPARE(recording->prompt.errors.size(), 2);
    }

    void aboutHostStandsAtItsPlace()
    {
        auto app = start();
        QLabel* host = app->about().label(4);
        QCOMPARE(host->y(), 131);
        QCOMPARE(host->x(), std::min(297, 406 - 4 - host->width()));
        QVERIFY(host->geometry().right() < 406);
    }

    void versionCheckTimerAsksAMinuteAfterStartThenEveryTwoHours()
    {
        RememberedSettings settings = defaultSettings();
        settings.enableInternet = true;
        settings.enableUpdate = true;
        QVERIFY(writeSettingsFile(pathFromUtf8((home() + "/Tessera.xml").toStdString()), settings).ok());
        auto app = start();
        MainWindow& window = app->mainWindow();
        QTimer* timer = window.timerUpdate();
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 60000);

        // Its tick asks; the timer rests while the request runs, and nothing
        // waits for the answer.
        timer->start(0);
        QTRY_COMPARE(recording->httpClient.requests.size(), std::size_t(1));
        QVERIFY(!timer->isActive());
        recording->httpClient.answer({true, 200, "VER. 1.002", ""});
        QVERIFY(!window.llUpdate()->isHidden());
        QVERIFY(window.llUpdate()->text().contains(">New Version Available. Click Here for more Details</a>"));
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 7200000);
        emit window.llUpdate()->linkActivated(linkTarget(window.llUpdate())); // a click on the link
        QCOMPARE(recording->urlOpener.urls.size(), 1);
        QCOMPARE(recording->urlOpener.urls[0].path(), QStringLiteral("/Home/download/download.asp"));

        // No newer version, or no answer at all: the link goes.
        window.timerUpdateTimer();
        recording->httpClient.answer({false, 0, "", "Host not found"});
        QVERIFY(window.llUpdate()->isHidden());
        QCOMPARE(timer->interval(), 7200000);

        // Switched off while a request runs: its answer arms nothing.
        window.timerUpdateTimer();
        window.setVersionCheckTimer(false);
        window.setVersionCheckTimer(true);
        window.setVersionCheckTimer(false);
        recording->httpClient.answer({true, 200, "VER. 1.001", ""});
        QVERIFY(!timer->isActive());
        // Switched on again: a first request a minute later.
        window.setVersionCheckTimer(true);
        QCOMPARE(timer->interval(), 60000);
        QVERIFY(timer->isActive());
    }

    void versionCheckTimerStaysOffUnlessBothSwitchesAllowIt()
    {
        auto app = start();
        QVERIFY(!app->mainWindow().timerUpdate()->isActive());
        QCOMPARE(recording->httpClient.requests.size(), std::size_t(0));
    }

    void stepCaptionsTooLongForTheirButtonAreCutWithTheWholeTextAsTooltip()
    {
        auto app = start();
        const std::string longCaption = "Kommunikationseinstellungen pr\xC3\xBC"
                                        "fen";
        app->session().strings.set(static_cast<int>(Text::SetCommunication), longCaption);
        app->session().strings.set(static_cast<int>(Text::ReceiveFrames), "Empfang");
        app->changeLanguage();

        QPushButton* cut = app->mainWindow().btnPrmGen();
        QVERIFY(cut->text().endsWith(QChar(0x2026)));
        QCOMPARE(cut->toolTip(), QString::fromStdString(longCaption));
        QPushButton* whole = app->mainWindow().btnCanRecFrames();
        QCOMPARE(whole->text(), QStringLiteral("Empfang"));
        QVERIFY(whole->toolTip().isEmpty());
        for (QPushButton* button : {cut, whole, app->mainWindow().btnCreateBin()}) {
            QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->text()));
        }
    }

    void firstRunOffersTheShippedExamplesOnce()
    {
        QDir(home()).mkpath("examples/PLANT");
        writeFile(home() + "/examples/PLANT/ParGen.xml", "<Par_Gen/>");
        recording->prompt.answers.push_back(true);
        {
            auto app = start();
            QTRY_COMPARE(recording->prompt.questions.size(), 1);
            QVERIFY(recording->prompt.questions.front().contains(QStringLiteral("example configurations")));
            QVERIFY(QFile::exists(home() + "/PROJECTS/PLANT/ParGen.xml"));
            QVERIFY(QDir(home() + "/PROJECTS/PLANT/bin").exists());
            QVERIFY(recording->prompt.errors.isEmpty());
            // Closing writes Tessera.xml: the next start is no first run.
            app->mainWindow().close();
        }

        QDir(home() + "/PROJECTS/PLANT").removeRecursively();
        auto again = start();
        // The offer is a call the main window posts when it is made: once the
        // posted events are delivered it would have been asked.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(recording->prompt.questions.size(), 1);
        QVERIFY(!QDir(home() + "/PROJECTS/PLANT").exists());
    }

    void theWelcomeOfferTakesYesOnEnter()
    {
        QVERIFY(QDir(home()).mkpath("examples/PLANT"));
        writeFile(home() + "/examples/PLANT/ParGen.xml", "<Par_Gen/>");
        recording->prompt.answers.push_back(false);
        auto app = start();
        QTRY_COMPARE(recording->prompt.offers.size(), 1);
        QCOMPARE(recording->prompt.questions, recording->prompt.offers);

        MessageBoxPrompt boxes;
        bool taken = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::Yes));
            QTest::keyClick(box, Qt::Key_Return);
        });
        taken = boxes.offer(nullptr, recording->prompt.offers.front());
        QVERIFY(taken);
    }

    // "The file was written" is a note, not a question: the information icon,
    // and Escape or Enter take its last button, OK.
    void aWrittenFileIsToldWithTheInformationIcon()
    {
        MessageBoxPrompt boxes;
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                QCOMPARE(box->icon(), QMessageBox::Information);
                QCOMPARE(box->buttons().size(), 2);
                QTest::keyClick(box, key);
            });
            QCOMPARE(boxes.information(nullptr, QStringLiteral("The file was written: x"), {"Open &Folder", "&OK"}), 1);
        }
    }

    // Declined at the welcome, the examples are still a click away in Open.
    void openWithoutConfigurationsSaysHowToGetTheExamples()
    {
        QVERIFY(QDir(home()).mkpath("examples/PLANT"));
        writeFile(home() + "/examples/PLANT/ParGen.xml", "<Par_Gen/>");
        recording->prompt.answers.push_back(false);
        auto app = start();
        QTRY_COMPARE(recording->prompt.offers.size(), 1);
        OpenConfDialog& open = app->openConf();
        whenModal([&] {
            QVERIFY(open.emptyHint()->isVisible());
            QCOMPARE(open.emptyHint()->text(),
                     QStringLiteral("There is no configuration yet. Create one with New Configuration, or copy the "
                                    "example configurations into the PROJECTS folder."));
            QVERIFY(open.copyExamplesButton()->isVisible());
            open.copyExamplesButton()->setFocus();
            QTest::keyClick(open.copyExamplesButton(), Qt::Key_Space);
            QCOMPARE(open.listBox()->count(), 1);
            QVERIFY(!open.emptyHint()->isVisible() && !open.copyExamplesButton()->isVisible());
            QTest::mouseClick(open.okButton(), Qt::LeftButton);
        });
        QTest::mouseClick(app->mainWindow().btnOpen(), Qt::LeftButton);
        QCOMPARE(app->session().context.confName, std::string("PLANT"));
        QVERIFY(QFile::exists(home() + "/PROJECTS/PLANT/ParGen.xml"));
        QVERIFY(recording->prompt.errors.isEmpty());
    }

    // A message box that closes an editor leaves the desktop without an
    // active window; the main window takes the keyboard back.
    void theKeyboardComesBackToTheMainWindowWhenAnEditorCloses()
    {
        BoxShowingPrompt prompt;
        Services services = recording->services();
        Services boxed{
            prompt,         services.fileDialogs, services.urlOpener, services.programRunner, services.icmpEcho,
            services.clock, services.httpClient,  services.udpPorts,  services.canBuses};
        QVERIFY(QDir(home()).mkpath("PROJECTS/PLANT/bin"));
        Configurator app(home(), boxed);
        activateConfiguration(app.session().context, "PLANT");
        MainWindow& window = app.mainWindow();
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // Cancel with unsaved edits, answered Yes.
        whenModal([&] {
            EditingTable& table = *app.receiveCan().table();
            table.tableModel().setData(table.tableModel().index(0, 1), QStringLiteral("0x181"));
            prompt.answers.push_back(true);
            app.receiveCan().reject();
        });
        QTest::mouseClick(window.btnCanRecFrames(), Qt::LeftButton);
        QCOMPARE(prompt.questions.size(), 1);
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        QVERIFY(window.btnCanRecFrames()->hasFocus());

        // OK whose save warns of a new overlap.
        writeFile(home() + "/PROJECTS/PLANT/CAN_Receive_Frames.xml",
                  "<Receive_Frames><row COBID=\"2\" Dim=\"1\" Byte1=\"7\"/></Receive_Frames>");
        whenModal([&] {
            FramesWindow& receive = app.receiveCan();
            TextTableModel& model = receive.table()->tableModel();
            const auto type = [&](ReceiveColumn column, const char* text) {
                model.setData(model.index(1, model.modelColumn(static_cast<std::size_t>(column))), QString(text));
            };
            type(ReceiveColumn::CobId, "3");
            type(ReceiveColumn::Dim, "1");
            type(ReceiveColumn::TimeOut, "0");
            type(ReceiveColumn::Byte1, "7");
            receive.btnOkClick();
            if (receive.isVisible()) receive.done(QDialog::Rejected);
        });
        QTest::mouseClick(window.btnCanRecFrames(), Qt::LeftButton);
        QCOMPARE(prompt.warnings.size(), 1);
        QVERIFY(prompt.errors.isEmpty());
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        QVERIFY(window.btnCanRecFrames()->hasFocus());
    }

    void languageChangeRelabelsTheActiveConfiguration()
    {
        auto app = start();
        activateConfiguration(app->session().context, "Plant");
        app->session().strings.set(11, "Konfiguration : ");
        app->changeLanguage();
        QCOMPARE(app->mainWindow().nameConf()->text(), QStringLiteral("Konfiguration : "));
        QCOMPARE(app->mainWindow().nameConfL2()->text(), QStringLiteral("Plant"));
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>

#include "core/platform/paths.h"
#include "core/session/settings_file.h"
#include "link_target.h"
#include "recording_services.h"
#include "ui/app/configurator.h"
#include "ui/app/main_window.h"
#include "ui/options/options_dialog.h"
#include "ui/projects/open_conf_dialog.h"

using namespace tessera;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void writeFlag(const QString& path)
{
    QImage flag(24, 16, QImage::Format_RGB32);
    flag.fill(Qt::darkYellow);
    QVERIFY(flag.save(path, "BMP"));
}

QStringList shownLanguages(OptionsDialog& dialog)
{
    QStringList names;
    for (int slot = 1; slot <= 6; ++slot) {
        // The name as shown, its Alt key underlined.
        if (dialog.langSlot(slot)->isVisibleTo(&dialog)) {
            names.append(QTextDocumentFragment::fromHtml(dialog.slotLabel(slot)->text()).toPlainText());
        }
    }
    return names;
}

// A click on a language's name, which lets the click through to its button.
void clickName(OptionsDialog& dialog, int slot)
{
    QTest::mouseClick(dialog.langSlot(slot), Qt::LeftButton, {}, dialog.slotLabel(slot)->geometry().center());
}

} // namespace

class OptionsDialogTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> homeDir_;
    std::unique_ptr<RecordingServices> recordingOwner_;
    RecordingServices* recording = nullptr;
    QString home() const { return homeDir_->path(); }
    QString languageDir() const { return home() + "/LANGUAGE"; }
    std::filesystem::path settingsFile() const { return pathFromUtf8((home() + "/Tessera.xml").toStdString()); }

    std::unique_ptr<Configurator> start() { return std::make_unique<Configurator>(home(), recording->services()); }

    void writeLanguages(const QStringList& names)
    {
        QDir(home()).mkpath("LANGUAGE");
        for (const QString& name : names) writeFile(languageDir() + "/" + name + ".lng", "STR0 = Begin\r\n");
    }

    // Opens Options from the main window, runs action in it, and returns once it closed.
    void throughMainWindow(Configurator& app, std::function<void(OptionsDialog&)> action)
    {
        QTimer::singleShot(0, [&app, action] {
            action(app.options());
            if (app.options().isVisible()) app.options().reject();
        });
        QTest::mouseClick(app.mainWindow().btnOpz(), Qt::LeftButton);
    }

private slots:
    void init()
    {
        homeDir_ = std::make_unique<QTemporaryDir>();
        recordingOwner_ = std::make_unique<RecordingServices>();
        recording = recordingOwner_.get();
    }

    void sevenLanguagesMakeTwoPagesWithTheSlotAndButtonRules()
    {
        writeLanguages({"L1", "L2", "L3", "L4", "L5", "L6", "L7"});
        auto app = start();
        OptionsDialog& dialog = app->options();
        dialog.show();
        QCOMPARE(dialog.pcOptions()->currentWidget(), dialog.tsLanguage());
        QCOMPARE(dialog.lSelLang()->text(), QStringLiteral("Selected Language : English"));
        QCOMPARE(dialog.lPageLang()->text(), QStringLiteral("Page 1 / 2"));
        QCOMPARE(shownLanguages(dialog), (QStringList{"L1", "L2", "L3", "L4", "L5", "L6"}));
        QVERIFY(!dialog.btnPrev()->isVisibleTo(&dialog));
        QVERIFY(dialog.btnNext()->isVisibleTo(&dialog));
        // Slots 1 to 3 down the left column, 4 to 6 down the right.
        QVERIFY(dialog.langSlot(2)->y() > dialog.langSlot(1)->y());
        QCOMPARE(dialog.langSlot(4)->y(), dialog.langSlot(1)->y());
        QVERIFY(dialog.langSlot(4)->x() > dialog.langSlot(1)->x());

        QTest::mouseClick(dialog.btnNext(), Qt::LeftButton);
        QCOMPARE(dialog.lPageLang()->text(), QStringLiteral("Page 2 / 2"));
        QCOMPARE(shownLanguages(dialog), QStringList{"L7"});
        QVERIFY(dialog.btnPrev()->isVisibleTo(&dialog));
        QVERIFY(!dialog.btnNext()->isVisibleTo(&dialog));
        dialog.btnNextClick(dialog.btnNext());
        QCOMPARE(dialog.showPage(), 2);

        QTest::mouseClick(dialog.btnPrev(), Qt::LeftButton);
        dialog.btnNextClick(dialog.btnPrev());
        QCOMPARE(dialog.showPage(), 1);
        QCOMPARE(shownLanguages(dialog).size(), 6);
    }

    void languagesAreSortedWithoutRegardToCaseWithTheirFlags()
    {
        writeLanguages({"English", "deutsch", "Italiano"});
        writeFlag(languageDir() + "/deutsch.bmp");
        writeFile(languageDir() + "/Italiano.bmp", "not a picture");
        auto app = start();
        OptionsDialog& dialog = app->options();
        dialog.show();
        QCOMPARE(shownLanguages(dialog), (QStringList{"deutsch", "English", "Italiano"}));
        QVERIFY(dialog.slotPicture(1)->isVisibleTo(&dialog));
        QCOMPARE(dialog.slotPicture(1)->pixmap().size(), QSize(48, 32));
        // No picture of its own and no default one: the name stays, in its place.
        QVERIFY(!dialog.slotPicture(2)->isVisibleTo(&dialog));
        QCOMPARE(dialog.slotLabel(2)->x(), dialog.slotLabel(1)->x());

        // The default flag stands in for a missing or unreadable picture.
        writeFlag(languageDir() + "/DefaultFlag.bmp");
        dialog.hide();
        dialog.show();
        QVERIFY(dialog.slotPicture(2)->isVisibleTo(&dialog));
        QVERIFY(dialog.slotPicture(3)->isVisibleTo(&dialog));
    }

    void noKeepsTheLanguage()
    {
        writeLanguages({"English", "Deutsch"});
        writeFile(languageDir() + "/Deutsch.lng", "STR15 = Neue Konfiguration\r\n");
        auto app = start();
        OptionsDialog& dialog = app->options();
        dialog.show();
        recording->prompt.answers = {false};
        clickName(dialog, 1);
        QCOMPARE(recording->prompt.questions,
                 QStringList{"Do you want to change the Language from English to Deutsch?"});
        QCOMPARE(dialog.languageInUse(), std::string("English"));
        QCOMPARE(app->mainWindow().btnNew()->text(), QStringLiteral("&New Configuration"));
    }

    void yesSwitchesEveryWindowAtOnceAndOkStoresTheLanguage()
    {
        writeLanguages({"English"});
        writeFile(languageDir() + "/Deutsch.lng", QString("STR15 = Neue Konfiguration\r\n"
                                                          "STR200 = Konfiguration öffnen\r\n"
                                                          "STR302 = Sprache\r\n"
                                                          "STR304 = Gewählte Sprache : ¶\r\n"
                                                          "STR305 = Seite ¶\r\n")
                                                      .toUtf8()
                                                      .prepend("\xEF\xBB\xBF"));
        auto app = start();
        throughMainWindow(*app, [&](OptionsDialog& dialog) {
            recording->prompt.answers = {true};
            clickName(dialog, 1);
            QCOMPARE(app->mainWindow().btnNew()->text(), QStringLiteral("Neue Konfiguration"));
            QCOMPARE(app->openConf().windowTitle(), QStringLiteral("Konfiguration öffnen"));
            QCOMPARE(dialog.pcOptions()->tabText(0), QStringLiteral("Sprache"));
            QCOMPARE(dialog.lSelLang()->text(), QStringLiteral("Gewählte Sprache : Deutsch"));
            QCOMPARE(dialog.lPageLang()->text(), QStringLiteral("Seite 1 / 1"));
            QCOMPARE(app->session().context.language, std::string("English"));
            QTest::mouseClick(dialog.btnOk(), Qt::LeftButton);
        });
        QCOMPARE(app->session().context.language, std::string("Deutsch"));
        QCOMPARE(readSettingsFile(settingsFile()).language, std::string("Deutsch"));
    }

    void cancelStoresNothingButTheChosenTextsStay()
    {
        writeLanguages({"Deutsch"});
        writeFile(languageDir() + "/Deutsch.lng", "STR15 = Neue Konfiguration\r\n");
        auto app = start();
        throughMainWindow(*app, [&](OptionsDialog& dialog) {
            recording->prompt.answers = {true};
            dialog.langClick(1);
            dialog.cbEnCon()->setChecked(true);
            dialog.cbSoftSetJumpTable()->setChecked(true);
            QTest::mouseClick(dialog.btnCancel(), Qt::LeftButton);
        });
        QVERIFY(!QFileInfo::exists(home() + "/Tessera.xml"));
        QCOMPARE(app->session().context.language, std::string("English"));
        QVERIFY(!app->session().context.enableInternet);
        QVERIFY(!app->session().context.jumpTable);
        QCOMPARE(app->mainWindow().btnNew()->text(), QStringLiteral("Neue Konfiguration"));

        // The next opening starts again from the stored language.
        app->options().show();
        QCOMPARE(app->options().lSelLang()->text(), QStringLiteral("Selected Language : English"));
    }

    void internetBoxRulesTheUpdateBoxAndTheCheckButton()
    {
        RememberedSettings settings = defaultSettings();
        settings.enableInternet = true;
        settings.enableUpdate = true;
        QVERIFY(writeSettingsFile(settingsFile(), settings).ok());
        auto app = start();
        QVERIFY(app->mainWindow().timerUpdate()->isActive());
        throughMainWindow(*app, [&](OptionsDialog& dialog) {
            QVERIFY(dialog.cbUpdate()->isEnabled());
            QVERIFY(dialog.btnCheckUpdate()->isEnabled());
            dialog.cbUpdate()->setChecked(false);
            QVERIFY(!dialog.btnCheckUpdate()->isEnabled());
            dialog.cbUpdate()->setChecked(true);
            QTest::mouseClick(dialog.cbEnCon(), Qt::LeftButton, {}, QPoint(4, dialog.cbEnCon()->height() / 2));
            QVERIFY(!dialog.cbEnCon()->isChecked());
            QVERIFY(!dialog.cbUpdate()->isEnabled());
            QVERIFY(dialog.cbUpdate()->isChecked());
            QVERIFY(!dialog.btnCheckUpdate()->isEnabled());
            dialog.cbSoftSetJumpTable()->setChecked(true);
            dialog.cbDoubleClickAutoSize()->setChecked(true);
            QTest::mouseClick(dialog.btnOk(), Qt::LeftButton);
        });
        const AppContext& context = app->session().context;
        QVERIFY(!context.enableInternet);
        QVERIFY(context.enableUpdate);
        QVERIFY(context.jumpTable);
        QVERIFY(context.doubleClickAutoSize);
        QVERIFY(!app->mainWindow().timerUpdate()->isActive());
        const RememberedSettings saved = readSettingsFile(settingsFile());
        QVERIFY(!saved.enableInternet);
        QVERIFY(saved.enableUpdate);

        // The table switches last for the run only.
        app->mainWindow().close();
        app = start();
        QVERIFY(!app->session().context.jumpTable);
        QVERIFY(!app->session().context.doubleClickAutoSize);
    }

    void checkOnDemandShowsTheLinkOrNoUpdate()
    {
        auto app = start();
        OptionsDialog& dialog = app->options();
        dialog.show();
        QVERIFY(dialog.llCheckUpdate()->isHidden());
        dialog.cbEnCon()->setChecked(true);
        dialog.cbUpdate()->setChecked(true);
        QTest::mouseClick(dialog.btnCheckUpdate(), Qt::LeftButton);
        QCOMPARE(recording->httpClient.requests.size(), std::size_t(1));
        QCOMPARE(QUrl(QString::fromStdString(recording->httpClient.requests[0].url)).query(),
                 QStringLiteral("nomesw=VK31840"));
        // One check at a time.
        QVERIFY(!dialog.btnCheckUpdate()->isEnabled());
        recording->httpClient.answer({true, 200, "VER. 1.002", ""});
        QVERIFY(dialog.btnCheckUpdate()->isEnabled());
        QVERIFY(!dialog.llCheckUpdate()->isHidden());
        QVERIFY(dialog.llCheckUpdate()->text().contains(">New Version Available. Click Here for more Details</a>"));
        emit dialog.llCheckUpdate()->linkActivated(linkTarget(dialog.llCheckUpdate())); // a click on the link
        QCOMPARE(recording->urlOpener.urls.size(), 1);
        QCOMPARE(recording->urlOpener.urls[0].path(), QStringLiteral("/Home/download/download.asp"));
        QCOMPARE(recording->urlOpener.urls[0].fragment(), QStringLiteral("VH31840"));

        QTest::mouseClick(dialog.btnCheckUpdate(), Qt::LeftButton);
        recording->httpClient.answer({false, 0, "", "Connection refused"});
        QCOMPARE(dialog.llCheckUpdate()->textFormat(), Qt::PlainText);
        QCOMPARE(dialog.llCheckUpdate()->text(), QStringLiteral("No Update Available"));

        // An answer that comes after the window was closed and opened again is dropped.
        QTest::mouseClick(dialog.btnCheckUpdate(), Qt::LeftButton);
        dialog.hide();
        dialog.show();
        recording->httpClient.answer({true, 200, "VER. 1.002", ""});
        QVERIFY(dialog.llCheckUpdate()->isHidden());
    }

    // Options was once stored by a second Space: the button that pressed it
    // waited or went, and the focus fell on OK.
    void aButtonThatWaitsOrGoesNeverHandsTheKeyboardToOk()
    {
        writeLanguages({"A", "B", "C", "D", "E", "F", "G"});
        auto app = start();
        OptionsDialog& dialog = app->options();
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        const auto pressTwiceMore = [&] {
            for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) QTest::keyClick(QApplication::focusWidget(), key);
        };

        dialog.btnNext()->setFocus();
        QTest::keyClick(dialog.btnNext(), Qt::Key_Space);
        QVERIFY(dialog.btnNext()->isHidden());
        QVERIFY(dialog.btnPrev()->hasFocus());
        QTest::keyClick(dialog.btnPrev(), Qt::Key_Space);
        QVERIFY(dialog.btnNext()->hasFocus());

        dialog.pcOptions()->setCurrentWidget(dialog.tsConOptions());
        dialog.cbEnCon()->setChecked(true);
        dialog.cbUpdate()->setChecked(true);
        dialog.btnCheckUpdate()->setFocus();
        QTest::keyClick(dialog.btnCheckUpdate(), Qt::Key_Space);
        QCOMPARE(recording->httpClient.requests.size(), std::size_t(1));
        QVERIFY(!dialog.btnCheckUpdate()->isEnabled());
        QVERIFY(!dialog.btnOk()->hasFocus() && !dialog.btnCancel()->hasFocus());
        pressTwiceMore();
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.pcOptions()->currentWidget(), dialog.tsConOptions());
        QVERIFY(dialog.cbUpdate()->isChecked());
        recording->httpClient.answer({true, 200, "VER. 1.001", ""});
        QVERIFY(dialog.btnCheckUpdate()->hasFocus());
        QVERIFY(!QFile::exists(home() + "/Tessera.xml"));
    }

    void slotsWorkFromTheKeyboard()
    {
        writeLanguages({"Deutsch", "English"});
        auto app = start();
        OptionsDialog& dialog = app->options();
        dialog.show();
        QVERIFY(dialog.langSlot(1)->focusPolicy() & Qt::TabFocus);
        dialog.langSlot(1)->setFocus();
        QTest::keyClick(dialog.langSlot(1), Qt::Key_Return);
        QCOMPARE(recording->prompt.questions.size(), 1);
        QTest::keyClick(dialog.langSlot(1), Qt::Key_Space);
        QCOMPARE(recording->prompt.questions.size(), 2);
    }
};

QTEST_MAIN(OptionsDialogTest)
#include "options_dialog_test.moc"

// Qt's own texts and the counted messages in every shipped language, chosen
// in the Options window while the program runs.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "core/can/frame_columns.h"
#include "core/platform/paths.h"
#include "core/session/settings_file.h"
#include "recording_services.h"
#include "ui/app/configurator.h"
#include "ui/app/qt_translations.h"
#include "ui/can/frames_window.h"
#include "ui/options/options_dialog.h"
#include "ui/app/about_dialog.h"
#include "ui/app/main_window.h"
#include "ui/bacnet/bacnet_access_window.h"
#include "ui/bacnet/find_devices_dialog.h"
#include "ui/bacnet/import_ede_window.h"
#include "ui/handover/report_dialog.h"
#include "ui/memory/memory_map_window.h"
#include "ui/projects/new_project_dialog.h"
#include "ui/projects/open_conf_dialog.h"
#include "ui/settings/par_gen_dialog.h"
#include "ui/table_view/editing_table.h"
#include "ui/update/boot_tcp_dialog.h"
#include "ui/widgets/accelerators.h"
#include "ui/widgets/ui_text.h"

using namespace tessera;

namespace {

// The Yes and No of a question as the configurator shows it.
QStringList questionButtons()
{
    std::unique_ptr<QMessageBox> box(MessageBoxPrompt::createBox(nullptr, true, QStringLiteral("?")));
    return {box->button(QMessageBox::Yes)->text(), box->button(QMessageBox::No)->text()};
}

// The Alt key a shortcut such as Alt+D gives, in lower case.
QChar altKey(const QKeySequence& keys)
{
    return keys.isEmpty() ? QChar() : QChar(keys[0].key()).toLower();
}

// Marks of the Alt key in a caption ("&&" is an ampersand itself).
int marks(const QString& caption)
{
    return static_cast<int>(QString(caption).remove(QStringLiteral("&&")).count('&'));
}

// What is wrong with the Alt keys of a window: a caption of a button or a
// tab without exactly one, and keys two captions share. A button that shows
// only a picture answers its shortcut; one with neither has no key to give.
QStringList altKeyFaults(const QWidget* window, QMap<QChar, QStringList> keys = {})
{
    QStringList faults;
    const auto take = [&](const QString& caption, const QString& name) {
        if (marks(caption) != 1) {
            faults.append("no single Alt key: " + caption);
            return;
        }
        keys[acceleratorKey(caption)].append(name);
    };
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->window() != window) continue;
        if (!button->text().isEmpty()) {
            take(button->text(), button->text());
        } else if (!button->shortcut().isEmpty()) {
            keys[altKey(button->shortcut())].append(button->accessibleName() + button->toolTip());
        }
    }
    for (const QTabBar* tabs : window->findChildren<QTabBar*>()) {
        for (int i = 0; i < tabs->count() && tabs->window() == window; ++i) take(tabs->tabText(i), tabs->tabText(i));
    }
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy() && label->window() == window && marks(label->text()) == 1) {
            keys[acceleratorKey(label->text())].append(label->text());
        }
    }
    for (auto key = keys.cbegin(); key != keys.cend(); ++key) {
        if (key.value().size() > 1) faults.append(QStringLiteral("Alt+%1: ").arg(key.key()) + key.value().join(" / "));
    }
    return faults;
}

} // namespace

class LanguagesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> home_;
    std::unique_ptr<RecordingServices> recording_;
    std::unique_ptr<Configurator> app_;

    void startIn(const QString& language)
    {
        const QDir shipped(QStringLiteral(TESSERA_LANGUAGE_DIR));
        QVERIFY(QDir(home_->path()).mkpath("LANGUAGE"));
        for (const QString& name : shipped.entryList(QDir::Files)) {
            QFile::copy(shipped.filePath(name), home_->path() + "/LANGUAGE/" + name);
        }
        RememberedSettings settings = defaultSettings();
        settings.language = language.toStdString();
        QVERIFY(writeSettingsFile(pathFromUtf8((home_->path() + "/Tessera.xml").toStdString()), settings).ok());
        app_ = std::make_unique<Configurator>(home_->path(), recording_->services());
    }

    // Chooses a language as the user does: its slot in the Options window, Yes.
    void choose(const QString& language)
    {
        OptionsDialog& options = app_->options();
        options.show();
        for (int slot = 1; slot <= 6; ++slot) {
            if (!options.langSlot(slot)->isVisible() || options.langSlot(slot)->accessibleName() != language) continue;
            recording_->prompt.answers.push_back(true);
            options.langClick(slot);
            break;
        }
        options.hide();
        QCOMPARE(QString::fromStdString(app_->session().strings.language()), language);
    }

    // Qt's own folder of translations, which a Qt cross-built without them
    // (the Windows build's) does not have: the build's copies then stand
    // beside the program, where the configurator looks first.
    static QString qtsOwnFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }
    void translationsBesideTheProgramWhereQtHasNone()
    {
        if (QFile::exists(qtsOwnFolder() + "/qtbase_de.qm")) return;
        QVERIFY(QDir(home_->path()).mkpath("translations"));
        const QDir built(QStringLiteral(TESSERA_QT_TRANSLATIONS));
        for (const QString& name : built.entryList({"qtbase_*.qm"}, QDir::Files)) {
            QVERIFY(QFile::copy(built.filePath(name), home_->path() + "/translations/" + name));
        }
    }

private slots:
    void init()
    {
        home_ = std::make_unique<QTemporaryDir>();
        recording_ = std::make_unique<RecordingServices>();
    }

    void cleanup() { app_.reset(); }

    void qtsOwnTextsFollowTheLanguageAtRunTime()
    {
        translationsBesideTheProgramWhereQtHasNone();
        startIn("Deutsch");
        QCOMPARE(questionButtons(), QStringList({"&Ja", "&Nein"}));
        QVERIFY(QCoreApplication::translate("QFileDialog", "Look in:") != QLatin1String("Look in:"));

        const struct {
            const char* language;
            QStringList buttons;
        } languages[] = {
            {"English", {"&Yes", "&No"}}, {"Français", {"&Oui", "&Non"}}, {"Español", {"&Sí", "&No"}},
            {"Italiano", {"&Sì", "&No"}}, {"Deutsch", {"&Ja", "&Nein"}},
        };
        for (const auto& language : languages) {
            choose(QString::fromUtf8(language.language));
            QCOMPARE(questionButtons(), language.buttons);
        }

        // A language of the user's own keeps Qt's English texts.
        QFile own(home_->path() + "/LANGUAGE/Nederlands.lng");
        QVERIFY(own.open(QIODevice::WriteOnly));
        own.write("STR0 = Begin\r\n");
        own.close();
        choose("Nederlands");
        QCOMPARE(questionButtons(), QStringList({"&Yes", "&No"}));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
        QVERIFY(app_->qtTranslations().file().isEmpty());
    }

    void qtsTranslationsBesideTheProgramComeFirst()
    {
        // A stand-in: French texts under the German name, so the one used shows.
        QVERIFY(QDir(home_->path()).mkpath("translations"));
        const QString french = QStringLiteral(TESSERA_QT_TRANSLATIONS) + "/qtbase_fr.qm";
        QVERIFY(QFile::copy(french, home_->path() + "/translations/qtbase_de.qm"));
        startIn("Deutsch");
        QCOMPARE(questionButtons(), QStringList({"&Oui", "&Non"}));
        QCOMPARE(app_->qtTranslations().file(), home_->path() + "/translations/qtbase_de.qm");
        // Where the folder beside the program lacks one, Qt's own folder serves.
        if (!QFile::exists(qtsOwnFolder() + "/qtbase_it.qm")) return;
        choose("Italiano");
        QCOMPARE(questionButtons(), QStringList({"&Sì", "&No"}));
    }

    // In every window, in every shipped language, each button and tab has an
    // Alt key, and no two share one: the language files mark them.
    void everyButtonAndTabHasAnAltKeyOfItsOwnInEveryLanguage()
    {
        startIn("English");
        for (const char* name : {"English", "Deutsch", "Español", "Français", "Italiano"}) {
            const QString language = QString::fromUtf8(name);
            choose(language);
            const StringTable& strings = app_->session().strings;
            ReportDialog report(strings, QStringLiteral("VK31840"), {});
            BacnetAccessWindow& access = app_->bacnetAccess();
            QProgressDialog* progress = access.findDevicesDialog()->findChild<QProgressDialog*>();
            QVERIFY(progress);
            app_->options().show();
            const QList<const QWidget*> windows = {
                &app_->mainWindow(),
                &app_->newProject(),
                &app_->openConf(),
                &app_->about(),
                &app_->options(),
                &app_->parGen(),
                &access,
                access.importEdeWindow(),
                access.findDevicesDialog(),
                progress,
                &app_->receiveCan(),
                &app_->transmitCan(),
                &app_->memoryMap(),
                &app_->bootTcp(),
                &report,
            };
            for (const QWidget* window : windows) {
                const QStringList faults = altKeyFaults(window);
                QVERIFY2(faults.isEmpty(),
                         qPrintable(language + ", " + window->windowTitle() + ": " + faults.join("; ")));
            }
            app_->options().hide();
            // The update's button says what it will do, each caption with a key the window leaves free.
            BootTcpDialog& update = app_->bootTcp();
            for (const Text entry : {Text::ExecuteUpdate, Text::ExecuteUpdateConfiguration, Text::ExecuteUpdateBoth,
                                     Text::ExecuteReadFirmware, Text::ExecuteReadConfiguration, Text::ExecuteReadBoth,
                                     Text::ExecuteNothingChosen}) {
                update.btnUpdate()->setText(uiText(strings, entry));
                const QStringList faults = altKeyFaults(&update);
                QVERIFY2(faults.isEmpty(), qPrintable(language + ", update: " + faults.join("; ")));
            }
            update.setLang();
            // The boxes with buttons of their own.
            for (const QList<Text>& box :
                 QList<QList<Text>>{{Text::OpenFolderButton, Text::FileWrittenOk},
                                    {Text::ImportReplace, Text::ImportAppend, Text::ImportCancel}}) {
                QSet<QChar> keys;
                for (const Text entry : box) {
                    const QString caption = uiText(strings, entry);
                    QVERIFY2(marks(caption) == 1, qPrintable(language + ": " + caption));
                    keys.insert(acceleratorKey(caption));
                }
                QCOMPARE(keys.size(), box.size());
            }
        }
    }

    void countedMessagesTakeTheFormOfTheirCount()
    {
        QVERIFY(QDir(home_->path()).mkpath("PROJECTS/PLANT/bin"));
        startIn("English");
        activateConfiguration(app_->session().context, "PLANT");
        // One and two values a check box refuses; a value right of the last
        // column, with no row below the last, which the message leaves out.
        const struct {
            const char* language;
            const char* one;
            const char* two;
            const char* oneColumn;
        } cases[] = {
            {"English", "1 pasted value was not taken", "2 pasted values were not taken", ": 1 column right"},
            {"Deutsch", "1 eingefügter Wert wurde nicht übernommen", "2 eingefügte Werte wurden nicht übernommen",
             ": 1 Spalte rechts"},
            {"Español", "1 valor pegado no se ha tomado", "2 valores pegados no se han tomado",
             ": 1 columna a la derecha"},
            {"Français", "1 valeur collée n'a pas été reprise", "2 valeurs collées n'ont pas été reprises",
             " : 1 colonne à droite"},
            {"Italiano", "1 valore incollato non è stato preso", "2 valori incollati non sono stati presi",
             ": 1 colonna a destra"},
        };
        FramesWindow& window = app_->transmitCan();
        EditingTable& table = *window.table();
        QStringList& errors = recording_->prompt.errors;
        for (const auto& c : cases) {
            choose(QString::fromUtf8(c.language));
            window.show();
            errors.clear();
            table.selectCell(0, static_cast<std::size_t>(TransmitColumn::OnChange));
            table.pasteText(QStringLiteral("maybe"));
            table.pasteText(QStringLiteral("maybe\tsometimes"));
            table.selectCell(0, static_cast<std::size_t>(TransmitColumn::Mnemonic));
            table.pasteText(QStringLiteral("boiler\tbeyond"));
            QCOMPARE(errors.size(), 3);
            QVERIFY2(errors[0].startsWith(QString::fromUtf8(c.one)), qPrintable(errors[0]));
            QVERIFY2(errors[1].startsWith(QString::fromUtf8(c.two)), qPrintable(errors[1]));
            QVERIFY2(errors[2].contains(QString::fromUtf8(c.oneColumn)), qPrintable(errors[2]));
            QVERIFY2(!errors[2].contains(QStringLiteral(" 0 ")), qPrintable(errors[2]));
            window.hide();
        }
    }
};

QTEST_MAIN(LanguagesTest)
#include "languages_test.moc"

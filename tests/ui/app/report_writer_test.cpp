// The main window's Report button.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <optional>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "core/handover/commissioning_report.h"
#include "core/language/string_table.h"
#include "core/session/app_context.h"
#include "recording_services.h"
#include "ui/app/configurator.h"
#include "ui/app/main_window.h"
#include "ui/app/report_writer.h"
#include "core/handover/report_details.h"
#include "ui/handover/report_dialog.h"
#include "ui/handover/report_pages.h"

using namespace tessera;

class ReportWriterTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> home_;
    std::unique_ptr<RecordingServices> recording_;
    std::unique_ptr<Configurator> app_;

    QString plant() const { return home_->path() + "/PROJECTS/PLANT"; }

    static QByteArray read(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    // Presses Report; the site, customer and technician dialog gets
    // fill (which may change its fields) and is then accepted, or cancelled
    // when fill returns false.
    void pressReport(
        const QString& file, const QString& filter = {},
        std::function<bool(ReportDialog&)> fill = [](ReportDialog&) { return true; })
    {
        recording_->fileDialogs.nextSaveFile = file;
        recording_->fileDialogs.nextFilter = filter;
        bool asked = false;
        // Ends with this call: without a dialog it must not fire in a later one.
        QTimer timer;
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<ReportDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            asked = true;
            if (fill(*dialog)) {
                QTest::mouseClick(dialog->writeButton(), Qt::LeftButton);
            } else {
                dialog->reject();
            }
        });
        timer.start(0);
        QTest::mouseClick(app_->mainWindow().btnReport(), Qt::LeftButton);
        // Asked exactly when a configuration is active.
        QCOMPARE(asked, app_->session().context.configurationActive());
    }

private slots:
    void init()
    {
        home_ = std::make_unique<QTemporaryDir>();
        QDir().mkpath(plant() + "/bin");
        for (const QString& name : QDir(PLANT_FOLDER).entryList(QDir::Files)) {
            QVERIFY(QFile::copy(QString(PLANT_FOLDER) + "/" + name, plant() + "/" + name));
        }
        recording_ = std::make_unique<RecordingServices>();
        app_ = std::make_unique<Configurator>(home_->path(), recording_->services());
        app_->mainWindow().show();
    }

    void withoutAConfigurationTheReportIsRefused()
    {
        pressReport(home_->path() + "/report.html");
        QCOMPARE(recording_->prompt.errors, QStringList({"Error! Project not Valid"}));
        QVERIFY(recording_->fileDialogs.titles.isEmpty());
    }

    void writesTheHtmlPageOrThePdfDocumentTheUserAsksForAndSaysWhere()
    {
        activateConfiguration(app_->session().context, "PLANT");
        QCOMPARE(app_->mainWindow().btnReport()->text(), QStringLiteral("Re&port"));
        RecordingPrompt& prompt = recording_->prompt;

        prompt.choices.push_back(1);
        pressReport(home_->path() + "/handover");
        QCOMPARE(recording_->fileDialogs.titles.last(), QStringLiteral("Save the commissioning report"));
        QCOMPARE(QDir::fromNativeSeparators(recording_->fileDialogs.folders.last()), plant() + "/PLANT_report.html");
        const QByteArray html = read(home_->path() + "/handover.html");
        QVERIFY(html.contains("<title>Commissioning report - PLANT</title>"));
        QVERIFY(html.contains("Temperatures to the panel"));
        // Where it went, with the folder a click away.
        QCOMPARE(prompt.informations.last(),
                 "The file was written: " + QDir::toNativeSeparators(home_->path() + "/handover.html"));
        QCOMPARE(prompt.informationButtons.last(), QStringList({"Open &Folder", "&OK"}));
        QVERIFY(recording_->urlOpener.urls.isEmpty());

        prompt.choices.push_back(0);
        pressReport(home_->path() + "/handover", "PDF documents (*.pdf)");
        QVERIFY(read(home_->path() + "/handover.pdf").startsWith("%PDF"));
        QCOMPARE(recording_->urlOpener.urls, QList<QUrl>{QUrl::fromLocalFile(home_->path())});
        pressReport(home_->path() + "/explicit.PDF");
        QVERIFY(read(home_->path() + "/explicit.PDF").startsWith("%PDF"));

        const int told = prompt.informations.size();
        pressReport(home_->path() + "/missing/report.html");
        QCOMPARE(prompt.errors.size(), 1);
        QVERIFY(prompt.errors.last().startsWith(home_->path() + "/missing/report.html: "));
        QCOMPARE(prompt.informations.size(), told);
    }

    void theSiteCustomerAndTechnicianAreAskedForAndKeptWithTheConfiguration()
    {
        activateConfiguration(app_->session().context, "PLANT");
        recording_->prompt.choices = {1, 1, 1};
        pressReport(home_->path() + "/first.html", {}, [](ReportDialog& dialog) {
            // A new configuration's are empty.
            if (!dialog.siteEdit()->text().isEmpty()) return false;
            dialog.siteEdit()->setText("Hall 3");
            dialog.customerEdit()->setText("ACME & Sons");
            QTest::keyClicks(dialog.technicianEdit(), "Ana Ruiz");
            return true;
        });
        QVERIFY(read(home_->path() + "/first.html").contains("Site: Hall 3<br>"));
        const ReportDetailsLoad kept = loadReportDetails(reportDetailsFile(plant().toStdString()));
        QCOMPARE(kept.details, (ReportDetails{"Hall 3", "ACME & Sons", "Ana Ruiz"}));

        // The next report starts from them; Cancel writes nothing at all.
        QString shown;
        pressReport(home_->path() + "/cancelled.html", {}, [&](ReportDialog& dialog) {
            shown = dialog.customerEdit()->text();
            dialog.customerEdit()->setText("Someone else");
            return false;
        });
        QCOMPARE(shown, QStringLiteral("ACME & Sons"));
        QVERIFY(!QFile::exists(home_->path() + "/cancelled.html"));
        QCOMPARE(loadReportDetails(reportDetailsFile(plant().toStdString())).details, kept.details);

        // A details file that cannot be written: said, and no report claims them.
        QFile::remove(plant() + "/Commissioning.xml");
        QDir().mkpath(plant() + "/Commissioning.xml");
        pressReport(home_->path() + "/refused.html", {}, [](ReportDialog& dialog) {
            dialog.siteEdit()->setText("Roof");
            return true;
        });
        QVERIFY(recording_->prompt.errors.last().startsWith("Error! The report details could not be saved: "));
        QVERIFY(!QFile::exists(home_->path() + "/refused.html"));
    }

    // "4 Jan 2027" in a German report: dates follow the interface language, not the system.
    void theReportsDatesAreWrittenAsTheInterfaceLanguageWritesThem()
    {
        Session& session = app_->session();
        activateConfiguration(session.context, "PLANT");
        const QDateTime when(QDate(2027, 1, 4), QTime(10, 30));
        session.context.language = "Deutsch";
        ReportHeading heading = reportHeading(session, when);
        QCOMPARE(QString::fromStdString(heading.date), QStringLiteral("04.01.27 10:30"));
        QCOMPARE(QString::fromStdString(heading.timeText(when.toSecsSinceEpoch())), QStringLiteral("04.01.27 10:30"));
        session.context.language = "Italiano";
        QCOMPARE(QString::fromStdString(reportHeading(session, when).date), QStringLiteral("04/01/27 10:30"));
        QCOMPARE(QString::fromStdString(heading.program), QString::fromStdString(programIdentity()));
    }

    void thePrintedReportShowsThePictureOfTheMemory()
    {
        const ReportDocument document =
            commissioningReportDocument(ConfigurationFiles::in(PLANT_FOLDER), {"PLANT", "today"}, StringTable());
        int pages = 0;
        reportPageImage(document, 0, 96, &pages);
        // The page of the picture: position 0 is written by a read request,
        // 30 read but fed by nothing, 31 free.
        std::optional<QImage> page;
        for (int p = 0; p < pages && !page; ++p) {
            const QImage image = reportPageImage(document, p, 96);
            const int count = image.width() * image.height();
            const auto* pixels = reinterpret_cast<const QRgb*>(image.constBits());
            if (std::count(pixels, pixels + count, QColor("#f4ba40").rgb()) > 20) page = image;
        }
        QVERIFY(page);
        const auto hasColour = [&](const char* colour) {
            const QRgb wanted = QColor(colour).rgb();
            const auto* pixels = reinterpret_cast<const QRgb*>(page->constBits());
            return std::count(pixels, pixels + page->width() * page->height(), wanted) > 20;
        };
        QVERIFY(hasColour("#76a6e2"));
        QVERIFY(hasColour("#7ac486"));
    }
};

QTEST_MAIN(ReportWriterTest)
#include "report_writer_test.moc"

// The main window's Report button.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QUrl>

#include "app/configurator.h"
#include "app/main_window.h"
#include "app/report_writer.h"
#include "common/app_context.h"
#include "handover/commissioning_report.h"
#include "recording_services.h"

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

    void pressReport(const QString& file, const QString& filter = {})
    {
        recording_->fileDialogs.nextSaveFile = file;
        recording_->fileDialogs.nextFilter = filter;
        QTest::mouseClick(app_->mainWindow().btnReport(), Qt::LeftButton);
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

    void writesTheHtmlPageOrThePdfDocumentTheUserAsksFor()
    {
        activateConfiguration(app_->session().context, "PLANT");
        QCOMPARE(app_->mainWindow().btnReport()->text(), QStringLiteral("Report"));

        pressReport(home_->path() + "/handover");
        QCOMPARE(recording_->fileDialogs.titles.last(), QStringLiteral("Save the commissioning report"));
        QCOMPARE(QDir::fromNativeSeparators(recording_->fileDialogs.folders.last()), plant() + "/PLANT_report.html");
        const QByteArray html = read(home_->path() + "/handover.html");
        QVERIFY(html.contains("<title>Commissioning report - PLANT</title>"));
        QVERIFY(html.contains("Temperatures to the panel"));

        pressReport(home_->path() + "/handover", "PDF documents (*.pdf)");
        QVERIFY(read(home_->path() + "/handover.pdf").startsWith("%PDF"));
        pressReport(home_->path() + "/explicit.PDF");
        QVERIFY(read(home_->path() + "/explicit.PDF").startsWith("%PDF"));

        pressReport(home_->path() + "/missing/report.html");
        QCOMPARE(recording_->prompt.errors.size(), 1);
        QVERIFY(recording_->prompt.errors.last().startsWith(home_->path() + "/missing/report.html: "));
    }

    void thePrintedReportShowsThePictureOfTheMemory()
    {
        const ConfigurationFiles files = ConfigurationFiles::in(PLANT_FOLDER);
        const std::string html =
            commissioningReport(files, {"PLANT", "today"}, app_->session().strings, ReportPicture::ImageReference);
        QTextDocument document;
        loadReportDocument(document, files, QString::fromStdString(html));
        const QImage picture = document.resource(QTextDocument::ImageResource, QUrl("memory-map.png")).value<QImage>();
        QVERIFY(!picture.isNull());
        // Position 0 is written by a BACnet read request, position 30 is read but fed by nothing.
        QCOMPARE(picture.pixelColor(3 * 40, 3 * 4), QColor("#76a6e2"));
        const int pitch = 3 * 12;
        QCOMPARE(picture.pixelColor(3 * 36 + 30 * pitch + 9, 9), QColor("#f4ba40"));
    }
};

QTEST_MAIN(ReportWriterTest)
#include "report_writer_test.moc"

#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <memory>

#include "core/platform/paths.h"
#include "core/session/session.h"
#include "recording_services.h"
#include "ui/widgets/services.h"

namespace tessera {

// What a window test starts from: a fresh folder for the configuration's files, message boxes and file dialogs
// that record instead of blocking, and a session whose files the test points into the folder.
class WindowTestBase : public QObject {
protected:
    // Call from init(): every test function starts with an empty folder and nothing recorded.
    void startSession()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        recording = std::make_unique<RecordingServices>();
        services_ = std::make_unique<Services>(recording->services());
        session_ = std::make_unique<Session>();
        session_->context.swCode = "VK31840";
    }

    // A name inside the test's folder; an absolute path stays as it is.
    QString path(const QString& name) const { return QDir(folder_->path()).filePath(name); }
    std::filesystem::path filePath(const QString& name) const { return pathFromUtf8(path(name).toStdString()); }

    // Writes the bytes into the file and gives its path; a file that cannot be written fails the test.
    QString write(const QString& name, const QByteArray& bytes) const
    {
        QFile out(path(name));
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
            QTest::qFail(qPrintable("cannot write " + out.fileName()), __FILE__, __LINE__);
            return {};
        }
        return out.fileName();
    }

    static QByteArray read(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<RecordingServices> recording;
    std::unique_ptr<Services> services_;
    std::unique_ptr<Session> session_;
};

} // namespace tessera

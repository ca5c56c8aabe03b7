#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

// The stand-in for the programs the configurator starts (stand_in_program.cpp):
// copied to where a test expects a program, it records how it was started
// beside itself. TESSERA_STAND_IN_PROGRAM names the built stand-in.
namespace tessera {

#ifdef _WIN32
inline const QString kProgramSuffix = QStringLiteral(".exe");
#else
inline const QString kProgramSuffix;
#endif

// A copy of the stand-in at path, executable; false when it cannot be made.
inline bool placeStandIn(const QString& path)
{
    QFile::remove(path);
    return QFile::copy(QStringLiteral(TESSERA_STAND_IN_PROGRAM), path) &&
           QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// What the stand-in in folder recorded; empty before it has.
inline QByteArray standInRecord(const QString& folder, const QString& name)
{
    QFile file(QDir(folder).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QStringList standInArguments(const QString& folder)
{
    QStringList arguments = QString::fromUtf8(standInRecord(folder, "arguments.txt")).split('\n');
    arguments.removeLast(); // every argument ends in a line break, also an empty one
    return arguments;
}

} // namespace tessera

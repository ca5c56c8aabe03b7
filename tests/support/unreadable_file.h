#pragma once

#include <QFile>
#include <QString>
#include <QTest>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace tessera {

// A file that exists but that nobody can read while this object lives. On
// Linux a link to /proc/self/mem, whose reading fails with an input/output
// error for every user, root included; on Windows a file this process holds
// open without sharing it, as a program that locks its file does.
class UnreadableFile {
public:
    explicit UnreadableFile(const QString& path)
    {
#ifdef _WIN32
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("STR1 = x\r\n");
        file.close();
        handle_ = ::CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
        QVERIFY(handle_ != INVALID_HANDLE_VALUE);
#else
        QVERIFY(QFile::link("/proc/self/mem", path));
#endif
    }
    ~UnreadableFile()
    {
#ifdef _WIN32
        if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
#endif
    }
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;

private:
#ifdef _WIN32
    HANDLE handle_ = INVALID_HANDLE_VALUE;
#endif
};

} // namespace tessera

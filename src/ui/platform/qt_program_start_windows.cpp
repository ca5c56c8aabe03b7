#include "ui/platform/qt_program_start.h"

#include <QProcess>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace tessera {

void prepareProgramStart(QProcess& process, const ProgramRun& run)
{
    // A Windows program splits its command line itself: the line goes over
    // exactly as built, quotes included, after the quoted program path.
    process.setNativeArguments(QString::fromStdString(run.commandLine));
    const bool hidden = run.hidden;
    process.setCreateProcessArgumentsModifier([hidden](QProcess::CreateProcessArguments* arguments) {
        if (hidden) {
            arguments->flags |= CREATE_NO_WINDOW;
            arguments->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
            arguments->startupInfo->wShowWindow = SW_HIDE;
        } else {
            // Qt starts a console program from a window program without a
            // console; in a normal window it gets one of its own.
            arguments->flags &= ~static_cast<unsigned long>(CREATE_NO_WINDOW);
            arguments->flags |= CREATE_NEW_CONSOLE;
            arguments->startupInfo->dwFlags &= ~static_cast<DWORD>(STARTF_USESTDHANDLES);
        }
    });
}

} // namespace tessera

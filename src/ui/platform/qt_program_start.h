#pragma once

#include "core/platform/program_runner.h"

class QProcess;

namespace tessera {

// Hands a run's arguments and window to QProcess in the system's way; one
// file per system: qt_program_start_posix.cpp and qt_program_start_windows.cpp.
void prepareProgramStart(QProcess& process, const ProgramRun& run);

} // namespace tessera

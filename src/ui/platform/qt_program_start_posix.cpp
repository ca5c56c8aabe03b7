#include "ui/platform/qt_program_start.h"

#include <QProcess>
#include <QStringList>

namespace tessera {

void prepareProgramStart(QProcess& process, const ProgramRun& run)
{
    QStringList arguments;
    for (const std::string& argument : run.arguments) arguments.append(QString::fromStdString(argument));
    process.setArguments(arguments);
    // A desktop here has no hidden start: the program's own windows decide.
}

} // namespace tessera

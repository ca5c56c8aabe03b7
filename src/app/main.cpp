#include <QApplication>

#include "app/configurator.h"
#include "app/main_window.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    tessera::MessageBoxPrompt prompt;
    tessera::DesktopFileDialogs fileDialogs;
    tessera::DesktopUrlOpener urlOpener;
    tessera::SystemProgramLauncher launcher;
    tessera::Configurator configurator(QCoreApplication::applicationDirPath(),
                                       tessera::Services{prompt, fileDialogs, urlOpener, launcher});
    configurator.mainWindow().show();
    return application.exec();
}

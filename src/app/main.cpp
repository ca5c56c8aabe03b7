#include <QApplication>

#include "app/main_window.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    tessera::MainWindow window(QCoreApplication::applicationDirPath());
    window.show();
    return application.exec();
}

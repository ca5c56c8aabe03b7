#include "app/main_window.h"

#include <QCloseEvent>

#include "app/startup.h"
#include "common/paths.h"

namespace tessera {

MainWindow::MainWindow(const QString& exeDir, QWidget* parent)
    : QWidget(parent), context_(startUp(pathFromUtf8(exeDir.toStdString())))
{
    setWindowTitle(QString::fromStdString(context_.windowTitle));
    setFixedSize(694, 484);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    saveSetting(context_);
    event->accept();
}

} // namespace tessera

#include "common/user_prompt.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>

namespace tessera {
namespace {

QString boxTitle(QWidget* parent)
{
    return parent ? parent->window()->windowTitle() : QApplication::applicationDisplayName();
}

} // namespace

void MessageBoxPrompt::error(QWidget* parent, const QString& text)
{
    QMessageBox::critical(parent, boxTitle(parent), text, QMessageBox::Ok);
}

bool MessageBoxPrompt::ask(QWidget* parent, const QString& text)
{
    return QMessageBox::question(parent, boxTitle(parent), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

QString DesktopFileDialogs::openFile(QWidget* parent, const QString& title, const QString& folder,
                                     const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

void DesktopUrlOpener::open(const QUrl& url)
{
    // What happens when no browser can open it is the desktop's business.
    QDesktopServices::openUrl(url);
}

} // namespace tessera

#include "ui/widgets/user_prompt.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>

#include <QPushButton>

#include <memory>

#include "core/base/save_dialog_name.h"

namespace tessera {
namespace {

QString boxTitle(QWidget* parent)
{
    return parent ? parent->window()->windowTitle() : QApplication::applicationDisplayName();
}

} // namespace

QMessageBox* MessageBoxPrompt::createBox(QWidget* parent, bool question, const QString& text)
{
    auto* box = new QMessageBox(parent);
    box->setWindowTitle(boxTitle(parent));
    box->setIcon(question ? QMessageBox::Question : QMessageBox::Critical);
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    box->setStandardButtons(question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    box->setDefaultButton(question ? QMessageBox::No : QMessageBox::Ok);
    return box;
}

void MessageBoxPrompt::error(QWidget* parent, const QString& text)
{
    std::unique_ptr<QMessageBox> box(createBox(parent, false, text));
    box->exec();
}

void MessageBoxPrompt::warning(QWidget* parent, const QString& text)
{
    std::unique_ptr<QMessageBox> box(createBox(parent, false, text));
    box->setIcon(QMessageBox::Warning);
    box->exec();
}

void MessageBoxPrompt::information(QWidget* parent, const QString& text)
{
    std::unique_ptr<QMessageBox> box(createBox(parent, false, text));
    box->setIcon(QMessageBox::Information);
    box->exec();
}

bool MessageBoxPrompt::ask(QWidget* parent, const QString& text)
{
    std::unique_ptr<QMessageBox> box(createBox(parent, true, text));
    return box->exec() == QMessageBox::Yes;
}

bool MessageBoxPrompt::offer(QWidget* parent, const QString& text)
{
    std::unique_ptr<QMessageBox> box(createBox(parent, true, text));
    box->setDefaultButton(QMessageBox::Yes);
    return box->exec() == QMessageBox::Yes;
}

int MessageBoxPrompt::choose(QWidget* parent, const QString& text, const QStringList& buttons)
{
    return chooseIn(parent, text, buttons, QMessageBox::Question);
}

int MessageBoxPrompt::information(QWidget* parent, const QString& text, const QStringList& buttons)
{
    return chooseIn(parent, text, buttons, QMessageBox::Information);
}

int MessageBoxPrompt::chooseIn(QWidget* parent, const QString& text, const QStringList& buttons, int icon)
{
    std::unique_ptr<QMessageBox> box(createBox(parent, true, text));
    box->setIcon(static_cast<QMessageBox::Icon>(icon));
    box->setStandardButtons(QMessageBox::NoButton);
    QList<QAbstractButton*> added;
    for (const QString& caption : buttons) added.append(box->addButton(caption, QMessageBox::AcceptRole));
    if (!added.isEmpty()) {
        box->setEscapeButton(added.back());
        box->setDefaultButton(static_cast<QPushButton*>(added.back()));
    }
    box->exec();
    return static_cast<int>(added.indexOf(box->clickedButton()));
}

QString DesktopFileDialogs::openFile(QWidget* parent, const QString& title, const QString& folder,
                                     const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString DesktopFileDialogs::saveFile(QWidget* parent, const QString& title, const QString& suggested,
                                     const QString& filter, QString* selectedFilter)
{
    const QString chosen = QFileDialog::getSaveFileName(parent, title, suggested, filter, selectedFilter);
    return QString::fromStdString(nameAsTyped(chosen.toStdString(), filter.toStdString()));
}

void DesktopUrlOpener::open(const QUrl& url)
{
    // What happens when no browser can open it is the desktop's business.
    QDesktopServices::openUrl(url);
}

} // namespace tessera

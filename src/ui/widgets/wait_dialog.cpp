#include "ui/widgets/wait_dialog.h"

#include <algorithm>

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "ui/widgets/window_style.h"

namespace tessera {
namespace {

constexpr int kWidth = 320;

} // namespace

WaitDialog::WaitDialog(QWidget* parent) : QDialog(parent), text_(plainLabel(this))
{
    applyWindowBackground(this);
    // No close box: the wait ends on its own.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowModality(Qt::ApplicationModal);
    text_->setWordWrap(true);
    auto* busy = new QProgressBar(this);
    busy->setRange(0, 0); // moving without an end, as nothing tells how long
    busy->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    layout->addWidget(text_);
    layout->addWidget(busy);
    setFixedWidth(kWidth);
}

void WaitDialog::begin(const QString& title, const QString& text)
{
    setWindowTitle(title);
    // Wide enough for the title bar to show the whole title.
    setFixedWidth(std::max(kWidth, widthForTitle(title)));
    text_->setText(text);
    adjustSize();
    show();
    activateWindow();
}

void WaitDialog::setText(const QString& text)
{
    text_->setText(text);
    adjustSize();
}

void WaitDialog::end()
{
    hide();
}

void WaitDialog::reject()
{
    // Escape does not end the wait.
}

void WaitDialog::closeEvent(QCloseEvent* event)
{
    // Nor does a close request of the desktop; end() hides the note instead.
    event->ignore();
}

} // namespace tessera

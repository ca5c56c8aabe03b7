#include "ui/widgets/work_progress.h"

#include <QProgressDialog>
#include <QSignalBlocker>

namespace tessera {

QProgressDialog* createWorkProgress(QWidget* parent, std::function<void()> cancel)
{
    auto* progress = new QProgressDialog(parent);
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(0);
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->reset();
    progress->hide();
    QObject::connect(progress, &QProgressDialog::canceled, parent, cancel);
    // Escape closes the progress dialog without its canceled signal.
    QObject::connect(progress, &QDialog::rejected, parent, cancel);
    return progress;
}

void endWorkProgress(QProgressDialog* progress, QWidget* window)
{
    // reset() would emit nothing, but hide() keeps the canceled signal from coming back.
    const QSignalBlocker quiet(progress);
    progress->reset();
    progress->hide();
    window->activateWindow();
}

} // namespace tessera

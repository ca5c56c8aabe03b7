#pragma once

#include <QDialog>

#include "core/session/session.h"
#include "ui/widgets/services.h"

class QLabel;

namespace tessera {

// What the software is, with fixed English texts (no language applies).
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    AboutDialog(Services& services, QWidget* parent = nullptr);

    QLabel* label(int number) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* addLabel(const QString& text, int left, int top);
    void openHomePage();

    Services& services_;
    QLabel* image2_;
    QLabel* labels_[13] = {};
};

} // namespace tessera

#pragma once

#include <QWidget>

#include "app/app_context.h"

namespace tessera {

// TFTesseraFirmWare: the configurator's main window. Its creation runs the
// start-up sequence; closing it writes Tessera.xml.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(const QString& exeDir, QWidget* parent = nullptr);

    const AppContext& context() const { return context_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    AppContext context_;
};

} // namespace tessera

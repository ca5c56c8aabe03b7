#pragma once

#include <QStyle>
#include <QWidget>

#include "core/session/session.h"
#include "ui/widgets/services.h"

class QFrame;
class QLabel;
class QPushButton;
class QDialog;
class QTimer;

namespace tessera {

class AboutDialog;
class BootTcpDialog;
class TitleBand;
class NewProjectDialog;
class OpenConfDialog;

// The modal windows the main window opens; a window not built yet is null.
struct StepWindows {
    NewProjectDialog* newProject = nullptr;
    OpenConfDialog* openConf = nullptr;
    AboutDialog* about = nullptr;
    QDialog* options = nullptr;
    QDialog* parGen = nullptr;
    QDialog* bacnetAccess = nullptr;
    QDialog* receiveCan = nullptr;
    QDialog* transmitCan = nullptr;
    QDialog* memoryMap = nullptr;
    QDialog* listen = nullptr;
    BootTcpDialog* bootTcp = nullptr;
};

// The main window with the six steps, over the session the
// start-up built; closing it writes Tessera.xml.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    MainWindow(Session& session, Services& services, QWidget* parent = nullptr);

    void setStepWindows(const StepWindows& windows) { windows_ = windows; }

    // Applies the texts of the string table (captions, hints, configuration labels).
    void setLang();

    // The single click handler of every button, dispatching in a fixed order.
    void btnClick(QPushButton* sender);

    // Compiles the configuration, writes the bank files and hands them over to
    // the update window.
    void updateDevice();

    int bankType() const { return bankType_; }

    // Switches the version-check timer on or off. Switched on,
    // it asks a first time a minute later, then every two hours.
    void setVersionCheckTimer(bool enabled);
    // A tick of that timer: asks the maker's site and shows the new-version
    // link when a newer version exists. The timer rests until the answer (or
    // its failure) arrives.
    void timerUpdateTimer();

    // Controls by their names, for the tests and the screenshots.
    QPushButton* btnNew() const { return btnNew_; }
    QPushButton* btnOpen() const { return btnOpen_; }
    QPushButton* btnPrmGen() const { return btnPrmGen_; }
    QPushButton* btnSetBACnetAccess() const { return btnSetBACnetAccess_; }
    QPushButton* btnCanRecFrames() const { return btnCanRecFrames_; }
    QPushButton* btnCanSendFrames() const { return btnCanSendFrames_; }
    QPushButton* btnCreateBin() const { return btnCreateBin_; }
    QPushButton* btnMemoryMap() const { return btnMemoryMap_; }
    // Ours, beside the Memory Map: the frames on the CAN bus.
    QPushButton* btnListen() const { return btnListen_; }
    // Ours, below the Memory Map: the commissioning report.
    QPushButton* btnReport() const { return btnReport_; }
    QPushButton* btnInfo() const { return btnInfo_; }
    QPushButton* btnOpz() const { return btnOpz_; }
    QPushButton* btnClose() const { return btnClose_; }
    QLabel* nameConf() const { return lNameConf_; }
    QLabel* nameConfL2() const { return lNameConfL2_; }
    QLabel* quandel() const { return lQuandel_; }
    QLabel* llUpdate() const { return llUpdate_; }
    TitleBand* titleBand() const { return titleBand_; }
    QTimer* timerUpdate() const { return timerUpdate_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    // btnClick's dispatch, in its fixed order.
    void dispatch(QPushButton* sender);
    QPushButton* stepButton(int left, int top, QStyle::StandardPixmap icon);
    QPushButton* pictureButton(int left, QStyle::StandardPixmap icon);
    void createNewProject();
    void openProject();
    void showConfigurationLabels();
    void openHomePage();
    void versionChecked(bool newer);
    // Writes Tessera.xml, reporting a file that cannot be written.
    void saveSettings();
    // The first run offers to copy the shipped example configurations into PROJECTS.
    void offerExampleConfigurations();
    QString text(Text entry) const;

    Session& session_;
    Services& services_;
    StepWindows windows_;
    int bankType_ = -1;
    // The timer is wanted on (Enabled), though it rests while a check runs.
    bool versionCheckWanted_ = false;
    bool versionCheckPending_ = false;
    QTimer* timerUpdate_ = nullptr;

    TitleBand* titleBand_ = nullptr;
    QLabel* llUpdate_ = nullptr;
    QLabel* lBegin_ = nullptr;
    QFrame* shape2_ = nullptr;
    QLabel* lNameConf_ = nullptr;
    QLabel* lNameConfL2_ = nullptr;
    QLabel* lSteps_[6] = {};
    QLabel* lQuandel_ = nullptr;
    QFrame* shape1_ = nullptr;
    QPushButton* btnInfo_ = nullptr;
    QPushButton* btnOpz_ = nullptr;
    QPushButton* btnClose_ = nullptr;
    QPushButton* btnNew_ = nullptr;
    QPushButton* btnOpen_ = nullptr;
    QPushButton* btnPrmGen_ = nullptr;
    QPushButton* btnSetBACnetAccess_ = nullptr;
    QPushButton* btnCanRecFrames_ = nullptr;
    QPushButton* btnCanSendFrames_ = nullptr;
    QPushButton* btnCreateBin_ = nullptr;
    QPushButton* btnMemoryMap_ = nullptr;
    QPushButton* btnListen_ = nullptr;
    QPushButton* btnReport_ = nullptr;
};

} // namespace tessera

#pragma once

#include <array>
#include <optional>

#include <QColor>
#include <QDialog>
#include <QStyle>

#include "core/session/session.h"
#include "core/update/ping_loop.h"
#include "core/update/update_request.h"
#include "ui/widgets/focus_park.h"
#include "ui/widgets/services.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tessera {

class TitleBand;
class WaitDialog;

// The update window. Its address page pings the converter; after a
// reply, Next leads to its options page, whose button starts the update
// program with the banks Update Device has just written.
class BootTcpDialog : public QDialog {
    Q_OBJECT
public:
    BootTcpDialog(Session& session, Services& services, QWidget* parent = nullptr);

    void setLang();
    // The banks and folders of this update; set before every showing.
    void setHandOver(const UpdateHandOver& handOver) { handOver_ = handOver; }

    // Ping: pings the address of the four edits.
    void btnPingClick();
    // Next: the options page, once a ping found the device.
    void btnNextClick();
    // Execute update (its caption names the chosen operations): starts the
    // update program and waits for it.
    void btnUpdateClick();

    // The last ping found the device.
    bool eseguiPing() const { return eseguiPing_; }
    bool pinging() const { return ping_.running(); }
    // The update program runs: the window waits for it, however long it takes.
    bool updateRunning() const { return updateRunning_; }
    bool optionsPageShown() const { return onOptionsPage_; }
    // What the update program would receive now.
    UpdateRequest updateRequest() const;

    // Controls by their names, for the tests and the screenshots.
    QLineEdit* eIp(int octet) const { return eIp_[static_cast<std::size_t>(octet)]; }
    QLabel* dot(int index) const { return dots_[static_cast<std::size_t>(index)]; }
    QLabel* lIpAddress() const { return lIpAddress_; }
    QLabel* lPingCaption() const { return lPingCaption_; }
    QPushButton* btnPing() const { return btnPing_; }
    // The ping's result.
    QLabel* lPing() const { return lPing_; }
    QLabel* lOptions() const { return lOptions_; }
    QCheckBox* cbFirmware() const { return cbFirmware_; }
    QCheckBox* cbReadFirm() const { return cbReadFirm_; }
    QCheckBox* cbConf() const { return cbConf_; }
    QCheckBox* cbReadConf() const { return cbReadConf_; }
    QWidget* buttonPanel() const { return pButton_; }
    QPushButton* btnCancel() const { return btnCancel_; }
    QPushButton* btnNext() const { return btnNext_; }
    QPushButton* btnUpdate() const { return btnUpdate_; }
    WaitDialog* waitDialog() const { return wait_; }
    TitleBand* titleBand() const { return titleBand_; }

    static inline const QColor kFoundColour{0, 128, 0};
    static inline const QColor kNotFoundColour{255, 0, 0};

public slots:
    // Cancel, Escape and the close box; refused while the update program runs.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    QPushButton* addButton(QWidget* parent, QStyle::StandardPixmap icon);
    // On showing: the address page, filled from the remembered address.
    void formShow();
    void showPage(bool options);
    // The button Enter presses on the page shown.
    void showDefaultButton();
    void fitToTitle();
    // The update button's caption names the operations the boxes chose.
    void showUpdateCaption();
    void placeButtons();
    void pingFinished(const PingOutcome& outcome);
    void showPingResult(const QString& text, const QColor& colour);
    void programEvent(const ProgramEvent& event);
    void showMessage(const Message& message);
    QString host() const;
    QString text(Text entry) const;

    Session& session_;
    Services& services_;
    PingLoop ping_;
    bool eseguiPing_ = false;
    bool onOptionsPage_ = false;
    bool updateRunning_ = false;
    FocusPark focusPark_;
    std::optional<UpdateHandOver> handOver_;
    std::string runningProgram_;

    TitleBand* titleBand_ = nullptr;
    QLabel* lIpAddress_ = nullptr;
    std::array<QLineEdit*, 4> eIp_{};
    std::array<QLabel*, 3> dots_{};
    QLabel* lPingCaption_ = nullptr;
    QPushButton* btnPing_ = nullptr;
    QLabel* lPing_ = nullptr;
    QLabel* lOptions_ = nullptr;
    QCheckBox* cbFirmware_ = nullptr;
    QCheckBox* cbReadFirm_ = nullptr;
    QCheckBox* cbConf_ = nullptr;
    QCheckBox* cbReadConf_ = nullptr;
    QWidget* pButton_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
    QPushButton* btnNext_ = nullptr;
    QPushButton* btnUpdate_ = nullptr;
    WaitDialog* wait_ = nullptr;
};

} // namespace tessera

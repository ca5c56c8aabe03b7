#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include <QDialog>

#include "core/can_bus/bus_decoding.h"
#include "core/can_bus/bus_statistics.h"
#include "core/can_bus/frame_recording.h"
#include "core/session/session.h"
#include "ui/platform/can_buses.h"
#include "ui/widgets/services.h"

class QComboBox;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTimer;

namespace tessera {

class FramesWindow;
class HeardFramesModel;
class TitleBand;

// Listen to CAN Bus: the frames on a bus (or in a candump log), one line per
// identifier with what it is to this configuration, below them the
// configured frames not heard since listening began. It only listens: no
// frame is ever sent. The frames arrive through the event loop and are
// counted as they come; the lists are drawn again at most ten times a
// second. Add as receive frames hands the chosen unconfigured identifiers to
// the receive frames window, which adds them as one step and stores them at
// its OK.
class ListenWindow : public QDialog {
    Q_OBJECT
public:
    ListenWindow(Session& session, Services& services, FramesWindow& receiveFrames, QWidget* parent = nullptr);
    ~ListenWindow() override;

    void setLang();

    // On showing: the configuration read again (its frames, its CAN bit
    // rate), the plugins listed; nothing heard yet.
    void formShow();
    // Connect / Disconnect: the chosen plugin's interface, at the chosen bit rate.
    void btnConnectClick();
    void btnPauseClick();
    void btnClearClick();
    void btnOpenLogClick();
    void btnSaveLogClick();
    void btnAddClick();

    // What an adapter handed over; taken unless paused.
    void takeFrames(const ReceivedFrames& received);
    // Draws the lists and the status line again when something changed.
    void refresh();
    // Opens a candump log as the lists' frames, listening stopped; false when it could not be read.
    bool openLog(const std::filesystem::path& file);

    bool listening() const { return bus_ && bus_->isOpen(); }
    bool paused() const { return paused_; }
    const BusStatistics& statistics() const { return statistics_; }
    const BusDecoding& decoding() const { return decoding_; }
    const FrameRecording& recording() const { return recording_; }

    TitleBand* titleBand() const { return titleBand_; }
    QComboBox* plugin() const { return plugin_; }
    QComboBox* interfaceName() const { return interface_; }
    QComboBox* bitRate() const { return bitRate_; }
    QLabel* note() const { return note_; }
    QLabel* status() const { return status_; }
    QTableView* heardList() const { return heard_; }
    QTableView* notHeardList() const { return notHeard_; }
    QPushButton* btnConnect() const { return btnConnect_; }
    QPushButton* btnPause() const { return btnPause_; }
    QPushButton* btnClear() const { return btnClear_; }
    QPushButton* btnOpenLog() const { return btnOpenLog_; }
    QPushButton* btnSaveLog() const { return btnSaveLog_; }
    QPushButton* btnAdd() const { return btnAdd_; }
    QPushButton* btnClose() const { return btnClose_; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    enum class Source { None, Bus, Log };

    QString text(Text entry) const;
    void readConfiguration();
    void fillInterfaces();
    void pluginChosen();
    void disconnectBus();
    void clearFrames();
    void busFailed(const QString& reason);
    void refreshNotHeard();
    void showStatus();
    void showButtons();
    // The identifiers of the lines chosen in the list of frames heard, in list order.
    std::vector<const IdentifierSeen*> chosenLines() const;

    Session& session_;
    Services& services_;
    FramesWindow& receiveFrames_;
    BusDecoding decoding_;
    std::size_t bitRateIndex_ = 9;
    BusStatistics statistics_;
    FrameRecording recording_;
    std::uint64_t canFdFrames_ = 0;
    std::uint64_t errorFrames_ = 0;
    std::unique_ptr<WindowCanBus> bus_;
    Source source_ = Source::None;
    QString sourceName_;
    QString problem_;
    bool paused_ = false;
    // The statistics' generation the lists show; the frames not heard shown.
    std::uint64_t shownGeneration_ = ~std::uint64_t{0};
    std::vector<std::uint32_t> shownNotHeard_;

    TitleBand* titleBand_ = nullptr;
    QLabel* lPlugin_ = nullptr;
    QComboBox* plugin_ = nullptr;
    QLabel* lInterface_ = nullptr;
    QComboBox* interface_ = nullptr;
    QLabel* lBitRate_ = nullptr;
    QComboBox* bitRate_ = nullptr;
    QPushButton* btnConnect_ = nullptr;
    QLabel* note_ = nullptr;
    QLabel* lHeard_ = nullptr;
    HeardFramesModel* heardModel_ = nullptr;
    QTableView* heard_ = nullptr;
    QLabel* lNotHeard_ = nullptr;
    QStandardItemModel* notHeardModel_ = nullptr;
    QTableView* notHeard_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* btnPause_ = nullptr;
    QPushButton* btnClear_ = nullptr;
    QPushButton* btnOpenLog_ = nullptr;
    QPushButton* btnSaveLog_ = nullptr;
    QPushButton* btnAdd_ = nullptr;
    QPushButton* btnClose_ = nullptr;
    QTimer* timer_ = nullptr;
};

} // namespace tessera

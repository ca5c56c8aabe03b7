#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QDialog>

#include "core/bacnet_client/device_discovery.h"
#include "core/bacnet_client/object_list_reader.h"
#include "core/session/session.h"
#include "ui/widgets/services.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressDialog;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTimer;

namespace tessera {

class WindowUdpPort;
class TitleBand;

// Find Devices of the BACnet access window: Who-Is on the chosen network (a
// broadcast) or to the addresses typed, the devices that answer with I-Am,
// and the reading of the chosen device's objects. The client listens on any
// free port unless the user chooses 47808 or types one: some devices answer
// I-Am by broadcast to 47808, some stacks do not answer a client on 47808 of
// their own host. Nothing blocks the window:
// the socket's datagrams and a timer drive the client, behind a progress
// dialog with Cancel. After OK (Read Objects succeeded) contents() and
// deviceEndpoint() hold what was read.
class FindDevicesDialog : public QDialog {
    Q_OBJECT
public:
    FindDevicesDialog(Session& session, Services& services, QWidget* parent = nullptr);
    ~FindDevicesDialog() override;

    void setLang();
    // How long a search waits for I-Am, and each request for its answer.
    void setTimes(std::chrono::milliseconds search, std::chrono::milliseconds request);

    // Search: Who-Is to the addresses typed, or a broadcast on the network chosen.
    void btnSearchClick();
    // Read Objects: the chosen device's objects; the dialog closes with OK once they are read.
    void btnReadClick();
    // The progress dialog's Cancel.
    void cancelWork();
    bool busy() const;

    const std::vector<DiscoveredDevice>& devices() const { return devices_; }
    const DeviceContents& contents() const { return contents_; }
    const UdpEndpoint& deviceEndpoint() const { return deviceEndpoint_; }

    QComboBox* network() const { return network_; }
    QLineEdit* addresses() const { return addresses_; }
    QLineEdit* port() const { return port_; }
    // The port the client listens on: "any free port" (the first item), 47808, or one typed.
    QComboBox* localPort() const { return localPort_; }
    QTableView* deviceList() const { return list_; }
    QLabel* status() const { return status_; }
    QPushButton* btnSearch() const { return btnSearch_; }
    QPushButton* btnRead() const { return btnRead_; }
    QPushButton* btnClose() const { return btnClose_; }
    QProgressDialog* progress() const { return progress_; }
    TitleBand* titleBand() const { return titleBand_; }

signals:
    void searchFinished();
    void readFinished(bool read);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QString text(Text entry) const;
    void fillNetworks();
    void onDatagram(const UdpEndpoint& from, const QByteArray& bytes);
    void onTick();
    void finishSearch();
    void finishRead();
    // The local port chosen, 0 for any free one; nullopt (and the user told) when it is no port.
    std::optional<std::uint16_t> chosenLocalPort();
    bool openSocket(std::uint16_t port);
    void showProgress(const QString& label, int maximum);
    void endProgress();

    Session& session_;
    Services& services_;
    std::chrono::milliseconds searchTime_{3000};
    std::chrono::milliseconds requestTimeout_{2000};
    std::unique_ptr<WindowUdpPort> socket_;
    std::unique_ptr<DeviceDiscovery> discovery_;
    std::unique_ptr<ObjectListReader> reader_;
    std::chrono::milliseconds searchStarted_{0};
    std::vector<DiscoveredDevice> devices_;
    DeviceContents contents_;
    UdpEndpoint deviceEndpoint_;
    bool placed_ = false;
    bool ticking_ = false;

    TitleBand* titleBand_ = nullptr;
    QLabel* lNetwork_ = nullptr;
    QComboBox* network_ = nullptr;
    QLabel* lAddresses_ = nullptr;
    QLineEdit* addresses_ = nullptr;
    QLabel* lPort_ = nullptr;
    QLineEdit* port_ = nullptr;
    QLabel* lLocalPort_ = nullptr;
    QComboBox* localPort_ = nullptr;
    QPushButton* btnSearch_ = nullptr;
    QStandardItemModel* model_ = nullptr;
    QTableView* list_ = nullptr;
    QLabel* note_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* btnRead_ = nullptr;
    QPushButton* btnClose_ = nullptr;
    QProgressDialog* progress_ = nullptr;
    QTimer* timer_ = nullptr;
};

} // namespace tessera

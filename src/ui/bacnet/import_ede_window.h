#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include <QDialog>

#include "core/bacnet_client/device_discovery.h"
#include "core/bacnet_client/object_list_reader.h"
#include "core/ede/ede_file.h"
#include "core/ede/ede_import.h"
#include "core/session/session.h"
#include "ui/table_view/table_window_fit.h"
#include "ui/widgets/opening_errors.h"
#include "ui/widgets/services.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace tessera {

class EditingTable;
class TitleBand;

// The objects of an EDE file, of which the user chooses what to import as
// read and as write requests, and the table of the file's devices with each
// one's ID or IP address. The BACnet access window sets the file, the BACnet
// type and the devices Find Devices found before every showing, and adds the
// chosen objects after OK; the window changes no file. An address typed for
// a device stays for that device from one showing to the next; a device
// Find Devices found with its instance starts with the address it answered from.
class ImportEdeWindow : public QDialog {
    Q_OBJECT
public:
    ImportEdeWindow(Session& session, Services& services, QWidget* parent = nullptr);

    void setLang();

    // The EDE file and the BACnet type, set before showing.
    void setEdeFile(const std::filesystem::path& file)
    {
        edeFile_ = file;
        device_.reset();
    }
    // Instead of a file: the objects read from a device (Find Devices), listed
    // as its EDE file would list them, with the device's IP address filled in
    // and Save as EDE offered.
    void setDevice(const DeviceContents& contents, const UdpEndpoint& address);
    void setBacnetType(int bacnetType) { bacnetType_ = bacnetType; }
    // The devices that answered Find Devices' last search.
    void setFoundDevices(std::vector<DiscoveredDevice> devices) { found_ = std::move(devices); }

    // On showing: the file read again, the choices of an earlier showing gone;
    // when it lists no object the user is told why.
    void formShow();
    // OK: the ID or IP address of every device of a chosen object checked
    // by the BACnet type, then the choices taken and the window closed with OK.
    void btnOkClick();
    // Select All / Unselect All: the Import box of every object shown.
    void btnSelectAllClick();
    void btnUnselectAllClick();
    // Save as EDE: what was read of the device, as its EDE file.
    void btnSaveEdeClick();

    // The result after OK: the objects with their choices, and each device's ID or IP address as typed.
    const std::vector<EdeObject>& objects() const { return objects_; }
    // Once the objects were taken: their memory goes back (a device may list 100,000).
    void releaseObjects();
    // Closing empties the list; after Cancel the objects go too.
    void done(int result) override;
    EdeAddresses addresses() const;
    // The row of the table of devices that holds a device, or -1.
    int deviceRow(std::int32_t instance) const;

    // The columns of the table of devices.
    enum DeviceColumn { DeviceInstance, DeviceName, DeviceAddress };

    EditingTable* grid() const { return grid_; }
    QTableView* devices() const { return devices_; }
    QStandardItemModel* devicesModel() const { return devicesModel_; }
    QLineEdit* filter() const { return filter_; }
    QComboBox* deviceFilter() const { return deviceFilter_; }
    TitleBand* titleBand() const { return titleBand_; }
    QPushButton* btnOk() const { return btnOk_; }
    QPushButton* btnCancel() const { return btnCancel_; }
    QPushButton* btnSelectAll() const { return btnSelectAll_; }
    QPushButton* btnUnselectAll() const { return btnUnselectAll_; }
    QPushButton* btnSaveEde() const { return btnSaveEde_; }

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString text(Text entry) const;
    // Rows of the device chosen whose name, type, instance or description hold the filter text.
    void applyFilter();
    // The table of devices and the device filter for the devices of the objects listed.
    void showDevices(const std::vector<EdeDevice>& devices);
    void fitDeviceTable();
    QString deviceLabel(std::int32_t instance) const;
    // The address cell of a row, current and ready for typing.
    void focusAddress(int row);
    std::vector<std::size_t> shownRows() const;
    void setImport(bool import);

    Session& session_;
    Services& services_;
    OpeningErrors openingErrors_;
    std::filesystem::path edeFile_;
    struct Device {
        DeviceContents contents;
        UdpEndpoint address;
    };
    std::optional<Device> device_;
    int bacnetType_ = 0;
    std::vector<DiscoveredDevice> found_;
    // What the user typed for each device, for the whole run.
    std::map<std::int32_t, QString> typed_;
    std::vector<EdeObject> objects_;
    TableWindowFit fit_;

    TitleBand* titleBand_ = nullptr;
    QLabel* lIdIp_ = nullptr;
    QTableView* devices_ = nullptr;
    QStandardItemModel* devicesModel_ = nullptr;
    QLabel* lFilter_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QLabel* lDeviceFilter_ = nullptr;
    QComboBox* deviceFilter_ = nullptr;
    EditingTable* grid_ = nullptr;
    QPushButton* btnOk_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
    QPushButton* btnSelectAll_ = nullptr;
    QPushButton* btnUnselectAll_ = nullptr;
    QPushButton* btnSaveEde_ = nullptr;
};

} // namespace tessera

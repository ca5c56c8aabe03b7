#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include <QDialog>

#include "core/ede/ede_file.h"
#include "core/bacnet_client/object_list_reader.h"
#include "core/session/session.h"
#include "ui/table_view/table_window_fit.h"
#include "ui/widgets/opening_errors.h"
#include "ui/widgets/services.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessera {

class EditingTable;
class TitleBand;

// The objects of a device's EDE file, of which the user
// chooses what to import as read and as write requests, and the device's ID
// or IP address. The BACnet access window sets the file and the BACnet type
// before every showing and adds the chosen objects after OK; the window
// changes no file. The address stays typed from one showing to the next.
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

    // On showing: the file read again, the choices of an earlier showing gone;
    // when it lists no object the user is told why.
    void formShow();
    // OK: the ID or IP address checked by the BACnet type, then the
    // choices taken and the window closed with OK.
    void btnOkClick();
    // Select All / Unselect All: the Import box of every object shown.
    void btnSelectAllClick();
    void btnUnselectAllClick();
    // Save as EDE: what was read of the device, as its EDE file.
    void btnSaveEdeClick();

    // The result after OK: the objects with their choices, and the ID or IP address as typed.
    const std::vector<EdeObject>& objects() const { return objects_; }
    // Once the objects were taken: their memory goes back (a device may list 100,000).
    void releaseObjects();
    // Closing empties the list; after Cancel the objects go too.
    void done(int result) override;
    QString deviceAddress() const;

    EditingTable* grid() const { return grid_; }
    QLineEdit* eIdIp() const { return eIdIp_; }
    QLineEdit* filter() const { return filter_; }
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
    // Rows whose name, type, instance or description hold the filter text.
    void applyFilter();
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
    std::vector<EdeObject> objects_;
    TableWindowFit fit_;

    TitleBand* titleBand_ = nullptr;
    QLabel* lIdIp_ = nullptr;
    QLineEdit* eIdIp_ = nullptr;
    QLabel* lFilter_ = nullptr;
    QLineEdit* filter_ = nullptr;
    EditingTable* grid_ = nullptr;
    QPushButton* btnOk_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
    QPushButton* btnSelectAll_ = nullptr;
    QPushButton* btnUnselectAll_ = nullptr;
    QPushButton* btnSaveEde_ = nullptr;
};

} // namespace tessera

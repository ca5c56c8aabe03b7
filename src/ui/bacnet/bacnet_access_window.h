#pragma once

#include <filesystem>

#include "core/bacnet/request_tables.h"
#include "core/session/session.h"
#include "ui/table_view/table_window_fit.h"
#include "ui/widgets/editor_dialog.h"
#include "ui/widgets/services.h"

class QPushButton;
class QTabWidget;

namespace tessera {

class BesideColumn;
class EditingTable;
class FindDevicesDialog;
class PlantCheckDialog;
class TableAids;
class ImportEdeWindow;
class TableExchangeButtons;
class TitleBand;

// The BACnet requests of Step 3, what the converter reads (the read table,
// first tab) and writes (the write table, second tab). The address column is
// titled and checked by the BACnet type ParGen.xml holds when the window
// opens, and hidden for a type other than BACnet/IP and MS/TP.
class BacnetAccessWindow : public EditorDialog {
    Q_OBJECT
public:
    BacnetAccessWindow(Session& session, Services& services, QWidget* parent = nullptr);

    void setLang();

    // On showing: the BACnet type (Text::SelectBacnetType when ParGen.xml gives
    // none), then both tables from the file, reporting an unreadable file and
    // rows beyond a table's 512; the read tab comes first and the undo history
    // starts again.
    void formShow();
    // OK: checks both tables, writes the file and closes, or shows
    // the first error on its tab with its cell selected and stays open.
    void btnOkClick();
    // Delete Row (after asking) and Insert Row on the table of the active tab.
    void btnDelRowClick();
    void btnInsRowClick();
    // Import EDE: the chosen EDE file's objects, as the user picks them in the
    // import window, become new requests after those in the tables (one undo
    // step); EDE_File_Path becomes the file's folder once a file was chosen.
    void btnImportCsvClick();
    // Find Devices (BACnet/IP only): the objects of a device found on the
    // network go through the same selection and placement as an EDE file's.
    void btnFindDevicesClick();
    // Check on the Network: each enabled request of the tables in hand asked
    // of its device, read only; a problem chosen there selects its row here.
    // The results stand beside the rows (a Network column) until Hide Results
    // there; a row whose cells change loses its result.
    void btnCheckNetworkClick();

    // The BACnet type as read at the last showing.
    int bacnetType() const { return bacnetType_; }

    EditingTable* table(StoredTable which) const { return which == StoredTable::BacnetRead ? readTable_ : writeTable_; }
    EditingTable* activeTable() const;
    // The results of Check on the Network beside a table's rows.
    BesideColumn* networkResults(StoredTable which) const
    {
        return which == StoredTable::BacnetRead ? readResults_ : writeResults_;
    }
    QTabWidget* pageControl() const { return pageControl_; }
    TitleBand* titleBand() const { return titleBand_; }
    QPushButton* btnOk() const { return btnOk_; }
    QPushButton* btnCancel() const { return btnCancel_; }
    QPushButton* btnDelRow() const { return btnDelRow_; }
    QPushButton* btnInsRow() const { return btnInsRow_; }
    QPushButton* btnImportCsv() const { return btnImportCsv_; }
    QPushButton* btnFindDevices() const { return btnFindDevices_; }
    FindDevicesDialog* findDevicesDialog() const { return findDevices_; }
    QPushButton* btnCheckNetwork() const { return btnCheckNetwork_; }
    PlantCheckDialog* plantCheckDialog() const { return plantCheck_; }
    ImportEdeWindow* importEdeWindow() const { return importEde_; }
    // Export and Import of the active tab's table to and from a spreadsheet.
    TableExchangeButtons* exchange() const { return exchange_; }
    // The status line, the Problems list and the find bar.
    TableAids* aids() const { return aids_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool hasUnsavedEdits() const override;
    QString discardQuestion() const override;

private:
    const std::filesystem::path& file() const { return session_.context.bacnetAccessFile; }
    QString text(Text entry) const;
    // The address column of both tables: titled, or hidden, by the BACnet type.
    void showAddressColumns();
    // The objects chosen in the import window into both tables.
    void addImportedRequests();
    // Selects the row-th row in use of a table (the check counts the rows the file will hold).
    void selectRowInUse(StoredTable which, std::uint32_t row);
    // The results of the last check beside the rows they belong to.
    void showNetworkResults();

    Session& session_;
    Services& services_;
    int bacnetType_ = 0;
    // The file could not be read at the last opening: OK asks before replacing it.
    bool fileUnreadable_ = false;
    TableWindowFit fit_;

    TitleBand* titleBand_ = nullptr;
    QTabWidget* pageControl_ = nullptr;
    EditingTable* readTable_ = nullptr;
    EditingTable* writeTable_ = nullptr;
    BesideColumn* readResults_ = nullptr;
    BesideColumn* writeResults_ = nullptr;
    // The table whose cells changed last, for undo and redo to show it.
    EditingTable* lastChanged_ = nullptr;
    // A cell changed since the last Check on the Network: the dialog's list may name rows that moved.
    bool changedSinceCheck_ = false;
    QPushButton* btnOk_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
    QPushButton* btnDelRow_ = nullptr;
    QPushButton* btnInsRow_ = nullptr;
    QPushButton* btnImportCsv_ = nullptr;
    QPushButton* btnFindDevices_ = nullptr;
    QPushButton* btnCheckNetwork_ = nullptr;
    PlantCheckDialog* plantCheck_ = nullptr;
    ImportEdeWindow* importEde_ = nullptr;
    FindDevicesDialog* findDevices_ = nullptr;
    TableExchangeButtons* exchange_ = nullptr;
    TableAids* aids_ = nullptr;
};

} // namespace tessera

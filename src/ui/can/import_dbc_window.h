#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include <QDialog>

#include "core/dbc/dbc_reader.h"
#include "core/dbc/dbc_selection.h"
#include "core/session/session.h"
#include "core/tables/stored_table.h"
#include "ui/table_view/table_window_fit.h"
#include "ui/widgets/opening_errors.h"
#include "ui/widgets/services.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessera {

class EditingTable;
class TitleBand;

// The messages of a CAN database, of which the user chooses what to import
// and ticks for each whether the converter receives or transmits it. A frame
// window sets the file and its own table before every showing and adds the
// chosen messages after OK; the window changes no file. One model holds
// every message; the filter hides the rows it does not match.
class ImportDbcWindow : public QDialog {
    Q_OBJECT
public:
    ImportDbcWindow(Session& session, Services& services, QWidget* parent = nullptr);

    void setLang();

    // The database, and the table the import is started from: the direction
    // of the messages no node decides.
    void setDbcFile(const std::filesystem::path& file, StoredTable startedFrom)
    {
        dbcFile_ = file;
        startedFrom_ = startedFrom;
    }

    // On showing: the file read again, the choices of an earlier showing
    // gone; what the reader worked around, or why nothing is listed, is told
    // once the window stands.
    void formShow();
    // OK: the choices taken and the window closed with OK.
    void btnOkClick();
    // Select All / Unselect All: the messages shown that can be chosen.
    void btnSelectAllClick();
    void btnUnselectAllClick();

    // After OK, until released: the database read and the messages chosen, in list order.
    const DbcDatabase& database() const;
    const std::vector<DbcChosenMessage>& chosen() const { return chosen_; }
    void releaseDatabase();
    // Closing empties the list; after Cancel the database goes too.
    void done(int result) override;

    EditingTable* grid() const { return grid_; }
    QLineEdit* filter() const { return filter_; }
    QLabel* bytesExplained() const { return bytesExplained_; }
    TitleBand* titleBand() const { return titleBand_; }
    QPushButton* btnOk() const { return btnOk_; }
    QPushButton* btnCancel() const { return btnCancel_; }
    QPushButton* btnSelectAll() const { return btnSelectAll_; }
    QPushButton* btnUnselectAll() const { return btnUnselectAll_; }

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString text(Text entry) const;
    void applyFilter();
    std::vector<std::size_t> shownRows() const;
    void setChosen(bool choose);
    void tellWarnings();

    Session& session_;
    Services& services_;
    OpeningErrors openingErrors_;
    std::filesystem::path dbcFile_;
    StoredTable startedFrom_ = StoredTable::CanReceive;
    // The selection keeps a reference to the database read: both live until released.
    std::optional<DbcReadResult> read_;
    std::optional<DbcSelection> selection_;
    std::vector<DbcChosenMessage> chosen_;
    TableWindowFit fit_;

    TitleBand* titleBand_ = nullptr;
    QLabel* lFilter_ = nullptr;
    QLineEdit* filter_ = nullptr;
    EditingTable* grid_ = nullptr;
    QLabel* bytesExplained_ = nullptr;
    QPushButton* btnOk_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
    QPushButton* btnSelectAll_ = nullptr;
    QPushButton* btnUnselectAll_ = nullptr;
};

} // namespace tessera

#pragma once

#include <filesystem>
#include <optional>

#include "core/can/frame_tables.h"
#include "core/tables/imported_rows.h"
#include "core/session/session.h"
#include "ui/table_view/table_window_fit.h"
#include "ui/widgets/editor_dialog.h"
#include "ui/widgets/services.h"

class QPushButton;

namespace tessera {

class EditingTable;
class TableAids;
class ImportDbcWindow;
class TableExchangeButtons;
class TitleBand;

// The frames the converter receives (Step 4) or sends (Step 5), one window
// class for both. What differs is explicit in their FrameTableDefinition (root,
// columns, texts), the file of the session and the check the kind selects; the
// two windows are separate instances.
class FramesWindow : public EditorDialog {
    Q_OBJECT
public:
    FramesWindow(StoredTable kind, Session& session, Services& services, QWidget* parent = nullptr);

    StoredTable kind() const { return kind_; }

    void setLang();

    // On showing: loads the file into the table, reporting an unreadable file
    // and rows beyond the table's 512; the undo history starts again.
    void formShow();
    // OK: checks, writes the file and closes, or shows why not and stays open.
    void btnOkClick();
    void btnDelRowClick();
    void btnInsRowClick();
    void btnCopyRowClick();
    void btnPasteRowClick();
    // Import DBC: a CAN database's chosen messages become frames, one step of
    // the undo history; those ticked for the other direction go into the
    // other frame table, stored together with this one by OK.
    void btnImportDbcClick();
    // Export DBC: the configuration's frames, this table as edited, as a CAN database.
    void btnExportDbcClick();
    // Rows another window hands over (the frames heard on the bus), added to
    // the table at the next showing as one step of the undo history named
    // `step`, their bytes placed among those the configuration uses; stored
    // by OK after its check, as every row.
    void addAtShowing(std::vector<ImportedRow> rows, QString step);

    // A row was copied in this window since it was shown.
    bool doCopy() const { return doCopy_; }

    EditingTable* table() const { return table_; }
    TitleBand* titleBand() const { return titleBand_; }
    QPushButton* btnOk() const { return btnOk_; }
    QPushButton* btnCancel() const { return btnCancel_; }
    QPushButton* btnDelRow() const { return btnDelRow_; }
    QPushButton* btnInsRow() const { return btnInsRow_; }
    QPushButton* btnCopyRow() const { return btnCopyRow_; }
    QPushButton* btnPasteRow() const { return btnPasteRow_; }
    TableExchangeButtons* exchange() const { return exchange_; }
    // The status line, the Problems list and the find bar.
    TableAids* aids() const { return aids_; }
    QPushButton* btnImportDbc() const { return btnImportDbc_; }
    QPushButton* btnExportDbc() const { return btnExportDbc_; }
    ImportDbcWindow* importDbc() const { return importDbc_; }
    // The other frame table with the frames an import added to it, until OK stores it or the window closes.
    const std::optional<TextTable>& otherTable() const { return otherTable_; }

    // The client size before the first showing fits the window to its screen:
    // 1010 x 337 for receive, 1100 x 337 for transmit.
    static QSize designSize(StoredTable kind);

protected:
    void showEvent(QShowEvent* event) override;
    bool hasUnsavedEdits() const override;
    QString discardQuestion() const override;

private:
    const FrameTableDefinition& definition() const { return frameTableDefinition(kind_); }
    const std::filesystem::path& file() const;
    QString text(Text entry) const;
    StoredTable otherKind() const;
    void addImportedFrames();
    void addHandedOverRows();
    // The tables an import or an export looks at: this one as edited, the other with what an import added.
    PerStoredTable<const TextTable*> tablesInHand() const;
    // Stores this table, and the other one when an import added frames to it, together.
    IoResult store(const TextTable& frames);

    StoredTable kind_;
    Session& session_;
    Services& services_;
    bool doCopy_ = false;
    // The file could not be read at the last opening: OK asks before replacing it.
    bool fileUnreadable_ = false;
    TableWindowFit fit_;

    TitleBand* titleBand_ = nullptr;
    EditingTable* table_ = nullptr;
    QPushButton* btnOk_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
    QPushButton* btnDelRow_ = nullptr;
    QPushButton* btnInsRow_ = nullptr;
    QPushButton* btnCopyRow_ = nullptr;
    QPushButton* btnPasteRow_ = nullptr;
    TableExchangeButtons* exchange_ = nullptr;
    TableAids* aids_ = nullptr;
    QPushButton* btnImportDbc_ = nullptr;
    QPushButton* btnExportDbc_ = nullptr;
    ImportDbcWindow* importDbc_ = nullptr;
    std::optional<TextTable> otherTable_;
    std::vector<ImportedRow> handedOver_;
    QString handedOverStep_;
};

} // namespace tessera

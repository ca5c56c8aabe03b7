#include "ui/table_view/table_exchange_buttons.h"

#include <QApplication>
#include <QFileInfo>
#include <QPushButton>

#include "core/base/atomic_file.h"
#include "core/exchange/csv_text.h"
#include "core/exchange/table_workbook.h"
#include "core/language/plural_forms.h"
#include "core/language/text_entries.h"
#include "core/platform/paths.h"
#include "core/session/session.h"
#include "ui/table_view/editing_table.h"
#include "ui/table_view/text_table_model.h"
#include "ui/widgets/accelerators.h"
#include "ui/widgets/file_written_prompt.h"
#include "ui/widgets/services.h"
#include "ui/widgets/ui_text.h"
#include "ui/widgets/window_style.h"

namespace tessera {

TableExchangeButtons::TableExchangeButtons(std::function<Target()> target, Session& session, Services& services,
                                           QWidget* window)
    : QObject(window), target_(std::move(target)), session_(session), services_(services), window_(window),
      export_(new QPushButton(window)), import_(new QPushButton(window))
{
    for (QPushButton* button : {export_, import_}) button->setAutoDefault(false);
    connect(export_, &QPushButton::clicked, this, [this] {
        exportTable();
        target_().table->setFocus();
    });
    connect(import_, &QPushButton::clicked, this, [this] {
        importTable();
        target_().table->setFocus();
    });
    setLang();
}

void TableExchangeButtons::setLang()
{
    export_->setText(text(Text::ExportButton));
    export_->setToolTip(plainToolTip(text(Text::ExportHint)));
    import_->setText(text(Text::ImportButton));
    import_->setToolTip(plainToolTip(text(Text::ImportHint)));
}

bool TableExchangeButtons::exportTable()
{
    const Target target = target_();
    EditingTable& table = *target.table;
    const QString workbookFilter = this->workbookFilter();
    QString chosenFilter = workbookFilter;
    QString file =
        services_.fileDialogs.saveFile(window_, text(Text::ExportDialogTitle), suggestedFile(target.fileStem),
                                       workbookFilter + ";;" + csvFilter(), &chosenFilter);
    if (file.isEmpty()) return false;
    // A name's own extension decides; without one, the type chosen in the dialog.
    const QString suffix = QFileInfo(file).suffix().toLower();
    const bool workbook = suffix == "xlsx" || (suffix != "csv" && suffix != "txt" && chosenFilter == workbookFilter);
    if (suffix.isEmpty()) file += workbook ? ".xlsx" : ".csv";
    const ExchangeTable& definition = target.definition;
    // The titles as the window shows them (the address column's follows the BACnet type).
    std::vector<std::string> titles;
    for (std::size_t column : exchangedColumns(definition.columns)) {
        titles.push_back(table.tableModel().columnTitle(column).toStdString());
    }
    const std::filesystem::path path = pathFromUtf8(file.toStdString());
    IoResult written;
    if (workbook) {
        const WorkbookSheet sheet = tableSheet(table.table(), definition, titles, session_.strings);
        written = writeWorkbook(path, std::span(&sheet, 1), session_.strings);
    } else {
        written = writeFileAtomically(path, formatCsv(tessera::exportTable(table.table(), definition, titles)));
    }
    if (!written) {
        services_.prompt.error(window_, uiText(formatIoError(written.error())));
        return false;
    }
    tellFileWritten(window_, services_, session_.strings, pathFromUtf8(file.toStdString()));
    return true;
}

bool TableExchangeButtons::importTable()
{
    const QString file = services_.fileDialogs.openFile(
        window_, text(Text::ImportDialogTitle), uiText(utf8FromPath(session_.context.confDir)),
        text(Text::SpreadsheetFiles) + " (*.xlsx *.csv *.txt);;" + workbookFilter() + ";;" + csvFilter());
    if (file.isEmpty()) return false;
    const FileRead read = readFile(pathFromUtf8(file.toStdString()), kMaxWorkbookBytes);
    if (!read.read()) {
        services_.prompt.error(window_, uiText(formatIoError(*read.error)));
        return false;
    }
    const Target target = target_();
    EditingTable& table = *target.table;
    const ExchangeTable& definition = target.definition;
    // Titles in the language in use, the built-in English and every language file of the folder.
    std::vector<StringTable> languages = titleLanguages(session_.context.languageDir);
    languages.push_back(session_.strings);
    // A workbook by its bytes, whatever its name: a CSV file never starts like one.
    TableImport imported;
    if (looksLikeWorkbook(read.bytes)) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const WorkbookContents book = readWorkbook(read.bytes);
        const WorkbookSheetCells* sheet = book.refusal ? nullptr : sheetOfTable(book, definition, languages, true);
        if (book.refusal) {
            imported.refusal = book.refusal;
        } else if (sheet) {
            imported = importSheet(*sheet, definition, languages);
        }
        QApplication::restoreOverrideCursor();
    } else {
        imported = tessera::importTable(parseCsv(decodeCsvBytes(read.bytes)), definition, languages);
    }
    if (imported.refusal) {
        services_.prompt.error(window_, uiText(formatMessage(*imported.refusal, session_.strings)));
        return false;
    }
    if (imported.rows.empty()) {
        services_.prompt.error(window_, text(Text::ImportNoRows));
        return false;
    }

    ImportMode mode = ImportMode::Replace;
    if (!usedRows(table.table(), definition.keyColumn).empty()) {
        const int choice = services_.prompt.choose(
            window_, uiText(countText(session_.strings, imported.rows.size(), Text::ImportReplaceOrAppend)),
            {text(Text::ImportReplace), text(Text::ImportAppend), text(Text::ImportCancel)});
        if (choice != 0 && choice != 1) return false;
        mode = choice == 0 ? ImportMode::Replace : ImportMode::Append;
    }
    const std::vector<std::size_t> usedBefore = usedRows(table.table(), definition.keyColumn);
    const std::size_t firstRow = mode == ImportMode::Append && !usedBefore.empty() ? usedBefore.back() + 1 : 0;
    ImportPlan plan = planImport(table.table(), definition, imported.rows, mode);
    if (!plan.changes.empty())
        table.tableModel().editCells(std::move(plan.changes), withoutAccelerator(text(Text::ImportButton)));
    if (firstRow < table.table().rowCount()) {
        const std::vector<std::size_t> shown = table.visibleColumns();
        if (!shown.empty()) table.selectCell(firstRow, shown.front());
    }
    if (plan.dropped > 0) {
        services_.prompt.error(window_, uiText(countText(session_.strings, plan.dropped, Text::ImportRowsDropped)));
    }
    return true;
}

QString TableExchangeButtons::text(Text entry) const
{
    return uiText(session_.strings, entry);
}

QString TableExchangeButtons::csvFilter() const
{
    return text(Text::CsvFiles) + " (*.csv *.txt)";
}

QString TableExchangeButtons::workbookFilter() const
{
    return text(Text::WorkbookFiles) + " (*.xlsx)";
}

QString TableExchangeButtons::suggestedFile(const std::string& fileStem) const
{
    const std::string name = session_.context.confName.empty() ? fileStem : session_.context.confName + "_" + fileStem;
    return uiText(utf8FromPath(session_.context.confDir / pathFromUtf8(name + ".xlsx")));
}

} // namespace tessera

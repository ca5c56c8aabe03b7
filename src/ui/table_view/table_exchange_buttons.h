#pragma once

#include <functional>
#include <string>

#include <QObject>
#include <QString>

#include "core/exchange/table_exchange.h"

class QPushButton;
class QWidget;

namespace tessera {

class EditingTable;
struct Services;
struct Session;

// The Export and Import buttons of a table window: the table to and from an
// Excel workbook (.xlsx) or a CSV file of a spreadsheet. An import is one edit of the table, as a paste
// is: nothing is checked until OK and Undo takes it back.
class TableExchangeButtons : public QObject {
    Q_OBJECT
public:
    // The table the buttons act on now (a window with tabs has one per tab),
    // its columns and key as they are now (the BACnet key cell follows the
    // BACnet type), and the name of the file suggested for it.
    struct Target {
        EditingTable* table;
        ExchangeTable definition;
        std::string fileStem;
    };

    TableExchangeButtons(std::function<Target()> target, Session& session, Services& services, QWidget* window);

    QPushButton* exportButton() const { return export_; }
    QPushButton* importButton() const { return import_; }

    void setLang();

    // Asks for a file and writes the table into it; false when nothing was written.
    bool exportTable();
    // Asks for a file and, unless it is refused, replaces the table's rows with
    // its rows or appends them, as the user chooses; false when nothing changed.
    bool importTable();

private:
    QString text(Text entry) const;
    QString csvFilter() const;
    QString workbookFilter() const;
    QString suggestedFile(const std::string& fileStem) const;

    std::function<Target()> target_;
    Session& session_;
    Services& services_;
    QWidget* window_;
    QPushButton* export_;
    QPushButton* import_;
};

} // namespace tessera

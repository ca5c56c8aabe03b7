#pragma once

#include <QDialog>

#include "core/memory/memory_map.h"
#include "core/session/session.h"
#include "ui/widgets/opening_errors.h"
#include "ui/widgets/services.h"

class QAbstractItemModel;
class QLabel;
class QListView;
class QPushButton;
class QTabWidget;
class QTreeView;

namespace tessera {

class LineListModel;
class MemoryGrid;
class OverlapListModel;
class TitleBand;

// The exchange memory of the active configuration as its stored files use it:
// a grid of the 1440 positions coloured by use with a legend, the users of the
// position under the mouse (or chosen with the keys) beside it, and lists of
// the overlaps, routes, readers fed by nothing and users past 1439. It only
// reads the files, so it opens at any time.
class MemoryMapWindow : public QDialog {
    Q_OBJECT
public:
    MemoryMapWindow(Session& session, Services& services, QWidget* parent = nullptr);

    void setLang();
    // Reads the stored files again and shows what they hold; an unreadable
    // file is reported and leaves the map empty.
    void reload();

    const MemoryMap& map() const { return map_; }
    MemoryGrid* grid() const { return grid_; }
    QLabel* positionPanel() const { return positionPanel_; }
    QLabel* freeBytes() const { return freeBytes_; }
    QTabWidget* lists() const { return lists_; }
    QTreeView* overlapList() const { return overlapList_; }
    QAbstractItemModel* routeList() const;
    QAbstractItemModel* unfedList() const;
    QAbstractItemModel* beyondList() const;
    QPushButton* btnClose() const { return btnClose_; }
    QPushButton* btnExportDbc() const { return btnExportDbc_; }

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* createLegend();
    QListView* createList(LineListModel* model);
    void showPosition(int position);
    void fillLists();
    void nameTabs();
    QString text(Text entry) const;

    Session& session_;
    Services& services_;
    OpeningErrors openingErrors_;
    MemoryMap map_;
    bool placed_ = false;

    TitleBand* titleBand_ = nullptr;
    MemoryGrid* grid_ = nullptr;
    QLabel* positionPanel_ = nullptr;
    QList<QLabel*> legendTexts_;
    QLabel* freeBytes_ = nullptr;
    QTabWidget* lists_ = nullptr;
    QTreeView* overlapList_ = nullptr;
    OverlapListModel* overlaps_ = nullptr;
    LineListModel* routes_ = nullptr;
    LineListModel* unfed_ = nullptr;
    LineListModel* beyond_ = nullptr;
    QPushButton* btnClose_ = nullptr;
    QPushButton* btnExportDbc_ = nullptr;
};

} // namespace tessera

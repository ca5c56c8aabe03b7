#include "ui/memory/memory_map_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/language/io_error_text.h"
#include "core/language/plural_forms.h"
#include "core/language/text_entries.h"
#include "core/memory/memory_map_text.h"
#include "ui/memory/export_dbc.h"
#include "ui/memory/memory_grid.h"
#include "ui/memory/memory_map_lists.h"
#include "ui/widgets/dialog_layout.h"
#include "ui/widgets/keyboard.h"
#include "ui/widgets/title_band.h"
#include "ui/widgets/ui_text.h"
#include "ui/widgets/window_style.h"

namespace tessera {
namespace {

constexpr QSize kDesignSize{1120, 700};
constexpr int kPanelWidth = 320;

// The legend, in the order of its swatches.
struct LegendEntry {
    PositionLook look;
    Text entry;
};
constexpr LegendEntry kLegend[] = {
    {{PositionUse::Free, false}, Text::LegendFree},
    {{PositionUse::WrittenByBacnet, false}, Text::LegendBacnetWrites},
    {{PositionUse::WrittenByCan, false}, Text::LegendCanWrites},
    {{PositionUse::Free, true}, Text::LegendRead},
    {{PositionUse::Unfed, true}, Text::LegendUnfed},
    {{PositionUse::Overlap, false}, Text::LegendOverlap},
};

// The overlap list's column titles.
constexpr Text kOverlapTitles[OverlapListModel::ColumnCount] = {Text::ListPositions, Text::ListTable, Text::ListRow,
                                                                Text::ListColumn, Text::ListValue};

} // namespace

MemoryMapWindow::MemoryMapWindow(Session& session, Services& services, QWidget* parent)
    : QDialog(parent), session_(session), services_(services), openingErrors_(*this, services.prompt)
{
    titleBand_ = setUpResizableDialog(this, uiText(session_.context.swCode));

    auto* body = new QWidget(this);
    grid_ = new MemoryGrid(body);
    positionPanel_ = plainLabel(body);
    positionPanel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    positionPanel_->setWordWrap(true);
    positionPanel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    positionPanel_->setMargin(8);
    positionPanel_->setFrameShape(QFrame::StyledPanel);
    positionPanel_->setAutoFillBackground(true);
    positionPanel_->setBackgroundRole(QPalette::Base);
    auto* panelScroll = new QScrollArea(body);
    panelScroll->setWidget(positionPanel_);
    panelScroll->setWidgetResizable(true);
    panelScroll->setFixedWidth(kPanelWidth);
    panelScroll->setFrameShape(QFrame::NoFrame);
    panelScroll->setFocusPolicy(Qt::NoFocus);

    overlaps_ = new OverlapListModel(this);
    overlapList_ = new QTreeView(body);
    overlapList_->setModel(overlaps_);
    overlapList_->setRootIsDecorated(false);
    overlapList_->setUniformRowHeights(true);
    overlapList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    overlapList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    routes_ = new LineListModel(this);
    unfed_ = new LineListModel(this);
    beyond_ = new LineListModel(this);
    lists_ = new QTabWidget(body);
    lists_->addTab(overlapList_, {});
    lists_->addTab(createList(routes_), {});
    lists_->addTab(createList(unfed_), {});
    lists_->addTab(createList(beyond_), {});
    lists_->setMinimumHeight(120);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(grid_, 1);
    top->addSpacing(12);
    top->addWidget(panelScroll);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top, 3);
    layout->addWidget(createLegend());
    layout->addSpacing(4);
    layout->addWidget(lists_, 2);

    btnClose_ = new QPushButton(this);
    btnClose_->setAutoDefault(false);
    btnClose_->setDefault(true);
    addTabKeys(lists_);
    connect(btnClose_, &QPushButton::clicked, this, &QDialog::accept);
    // The frames the converter receives and sends, with the values they carry, for the CAN integrator.
    btnExportDbc_ = new QPushButton(this);
    btnExportDbc_->setAutoDefault(false);
    connect(btnExportDbc_, &QPushButton::clicked, this, [this] { exportDbc(this, session_, services_); });
    layOutDialog(this, titleBand_, {body}, true, {btnClose_, btnExportDbc_});

    connect(grid_, &MemoryGrid::positionShown, this, &MemoryMapWindow::showPosition);
    // Choosing an overlap shows its first position in the grid.
    connect(overlapList_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (const int position = overlaps_->positionOf(current.row()); position >= 0) {
                    grid_->setCurrentPosition(position);
                }
            });

    setMinimumSize(760, 520);
    resize(kDesignSize);
    enableKeyboardUse(this);
    setLang();
}

QWidget* MemoryMapWindow::createLegend()
{
    // Three swatches a line, so every text shows whole at the smallest width.
    constexpr int kPerLine = 3;
    auto* legend = new QWidget(this);
    auto* layout = new QGridLayout(legend);
    layout->setContentsMargins(0, 6, 0, 2);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(2);
    int index = 0;
    for (const LegendEntry& item : kLegend) {
        QPixmap swatch(14, 14);
        swatch.fill(Qt::transparent);
        QPainter painter(&swatch);
        MemoryGrid::paintCell(painter, QRect(0, 0, 13, 13), item.look);
        painter.end();
        auto* icon = new QLabel(legend);
        icon->setPixmap(swatch);
        auto* label = plainLabel(legend);
        legendTexts_.append(label);
        const int line = index / kPerLine;
        const int column = 2 * (index % kPerLine);
        layout->addWidget(icon, line, column);
        layout->addWidget(label, line, column + 1);
        ++index;
    }
    for (int column = 1; column < 2 * kPerLine; column += 2) layout->setColumnStretch(column, 1);
    freeBytes_ = plainLabel(legend);
    freeBytes_->setFont(captionFont(12, true));
    layout->addWidget(freeBytes_, 0, 2 * kPerLine, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    return legend;
}

QListView* MemoryMapWindow::createList(LineListModel* model)
{
    auto* list = new QListView(this);
    list->setModel(model);
    list->setUniformItemSizes(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return list;
}

QString MemoryMapWindow::text(Text entry) const
{
    return uiText(session_.strings, entry);
}

void MemoryMapWindow::setLang()
{
    setWindowTitle(text(Text::MemoryMapCaption));
    titleBand_->setDescription(text(Text::MemoryMapDescription));
    for (qsizetype i = 0; i < legendTexts_.size(); ++i) legendTexts_[i]->setText(text(kLegend[i].entry));
    QStringList titles;
    for (Text title : kOverlapTitles) titles.append(text(title));
    overlaps_->setTitles(titles);
    btnClose_->setText(text(Text::MemoryMapClose));
    nameTabs();
    btnExportDbc_->setText(text(Text::ExportDbc));
    btnExportDbc_->setToolTip(plainToolTip(text(Text::ExportDbcHint)));
    // The lists and the panel are made of the current texts.
    if (isVisible()) reload();
}

void MemoryMapWindow::setVisible(bool visible)
{
    const OpeningErrors::Showing showing(openingErrors_, visible);
    QDialog::setVisible(visible);
}

void MemoryMapWindow::showEvent(QShowEvent* event)
{
    reload();
    QDialog::showEvent(event);
    if (!placed_) {
        if (const QScreen* own = parentWidget() ? parentWidget()->screen() : screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(own->availableGeometry().center());
            move(frame.topLeft());
        }
        placed_ = true;
    }
    grid_->setFocus(Qt::OtherFocusReason);
}

void MemoryMapWindow::reload()
{
    MemoryMapRead read = readMemoryMap(session_.context.editedFiles());
    map_ = std::move(read.map);
    grid_->setLooks(positionLooks(map_));
    fillLists();
    freeBytes_->setText(text(Text::FreeBytes) + QString::number(map_.freeBytes));
    showPosition(grid_->currentPosition());
    // The map stays empty; the user learns why.
    if (read.error) openingErrors_.error(uiText(formatIoError(*read.error, session_.strings)));
}

void MemoryMapWindow::fillLists()
{
    const StringTable& strings = session_.strings;
    overlaps_->setMap(&map_, &strings);
    for (int column = 0; column < OverlapListModel::Value; ++column) {
        // The lines on show are measured, not all of them.
        overlapList_->resizeColumnToContents(column);
        overlapList_->setColumnWidth(column, overlapList_->columnWidth(column) + 16);
    }

    // A full bank table leaves routes out; the last line counts them.
    const auto routes = static_cast<int>(map_.routes.size());
    routes_->setLines(routes + (map_.routesLeftOut > 0 ? 1 : 0), [this, routes](int row) {
        if (row == routes) return uiText(countText(session_.strings, map_.routesLeftOut, Text::RoutesLeftOut));
        return uiText(routeLine(map_, map_.routes[static_cast<std::size_t>(row)], session_.strings));
    });
    const auto stretches = [this](LineListModel* model, const std::vector<MemoryStretch>& all) {
        model->setLines(static_cast<int>(all.size()), [this, &all](int row) {
            return uiText(stretchLine(map_, all[static_cast<std::size_t>(row)], session_.strings));
        });
    };
    stretches(unfed_, map_.unfed);
    stretches(beyond_, map_.beyond);
    nameTabs();
}

QAbstractItemModel* MemoryMapWindow::routeList() const
{
    return routes_;
}

QAbstractItemModel* MemoryMapWindow::unfedList() const
{
    return unfed_;
}

QAbstractItemModel* MemoryMapWindow::beyondList() const
{
    return beyond_;
}

void MemoryMapWindow::nameTabs()
{
    const std::pair<Text, std::size_t> tabs[] = {{Text::OverlapsTab, map_.overlaps.size()},
                                                 {Text::RoutesTab, map_.routes.size() + map_.routesLeftOut},
                                                 {Text::UnfedTab, map_.unfed.size()},
                                                 {Text::BeyondTab, map_.beyond.size()}};
    for (int i = 0; i < 4; ++i) {
        const auto& [title, count] = tabs[i];
        lists_->setTabText(i, text(title) + QStringLiteral(" (%1)").arg(count));
    }
}

void MemoryMapWindow::showPosition(int position)
{
    const QString description =
        uiText(positionDescription(map_, static_cast<std::uint32_t>(position), session_.strings));
    positionPanel_->setText(description);
    grid_->setToolTip(grid_->hoveredPosition() >= 0 ? plainToolTip(description) : QString());
}

} // namespace tessera

/*
 * A QAbstractItemView whose geometry comes from one row height, rowPixels, plus a horizontal
 * QHeaderView for the columns. Row r starts at y = r * rowPixels minus the vertical scroll value,
 * and columns take their x and width from the header. updateGeometries places the header in the
 * viewport's top margin and sets both scroll ranges; model row signals, header resizes and
 * setRowHeight all lead back to it. Painting, hit testing, selection and keyboard moves all use
 * the same arithmetic, so they agree on where each row is. Selection is by whole rows: a rubber
 * band covers every column of each row it touches.
 */
#include "FlatTableView.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace ovra {

// Rows start at the font height plus 6 pixels. Resizing a section changes the horizontal scroll
// range, so it relays out and repaints, while a move only repaints.
FlatTableView::FlatTableView(QWidget* parent)
    : QAbstractItemView(parent), header(new QHeaderView(Qt::Horizontal, this)),
      rowPixels(fontMetrics().height() + 6) {
    setSelectionBehavior(SelectRows);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    header->setSectionsClickable(false);
    connect(header, &QHeaderView::sectionResized, this, [this] {
        updateGeometries();
        viewport()->update();
    });
    connect(header, &QHeaderView::sectionMoved, viewport(), qOverload<>(&QWidget::update));
    connect(header, &QHeaderView::geometriesChanged, this, &FlatTableView::updateGeometries);
}

// The header goes with the widget, after this part of the view: it must not call back.
FlatTableView::~FlatTableView() {
    disconnect(header, nullptr, this, nullptr);
}

// Clamped to at least 1 because rowAt and pageRows divide by rowPixels; a height of 0 would divide
// by zero.
void FlatTableView::setRowHeight(int height) {
    rowPixels = std::max(1, height);
    updateGeometries();
    viewport()->update();
}

int FlatTableView::columnWidth(int column) const {
    return header->sectionSize(column);
}

void FlatTableView::setColumnWidth(int column, int width) {
    header->resizeSection(column, width);
}

// Removes every connection from the old model to this view before the base class switches models,
// so followRowCount stops firing for a model no longer shown; the header gets the same model so
// its sections follow the columns.
void FlatTableView::setModel(QAbstractItemModel* model) {
    if (QAbstractItemModel* old = this->model())
        disconnect(old, nullptr, this, nullptr);
    QAbstractItemView::setModel(model);
    header->setModel(model);
    if (!model)
        return;
    // The base view lays nothing out when rows come or go: the scroll range follows here.
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model, signal, this, &FlatTableView::followRowCount);
    connect(model, &QAbstractItemModel::modelReset, this, &FlatTableView::followRowCount);
    connect(model, &QAbstractItemModel::layoutChanged, this, &FlatTableView::followRowCount);
    // Lays out the new model at once, since no row signal has arrived for it yet.
    followRowCount();
}

void FlatTableView::followRowCount() {
    updateGeometries();
    viewport()->update();
}

int FlatTableView::rowCount() const {
    return model() ? model()->rowCount(rootIndex()) : 0;
}

// The row under a viewport y, which may be past the last.
int FlatTableView::rowAt(int y) const {
    // Example: with rowPixels 20 and a scroll offset of 35, y = 10 gives (10 + 35) / 20 = row 2;
    // negative y is rejected or clamped by the callers.
    return (y + verticalOffset()) / rowPixels;
}

// At least 1, so Page Up and Page Down always move even in a viewport shorter than one row.
int FlatTableView::pageRows() const {
    return std::max(1, viewport()->height() / rowPixels);
}

// x comes from the header, so moved columns and horizontal scrolling apply; y comes from the row
// arithmetic alone.
QRect FlatTableView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != model())
        return {};
    return QRect(header->sectionViewportPosition(index.column()),
                 index.row() * rowPixels - verticalOffset(), header->sectionSize(index.column()),
                 rowPixels);
}

// logicalIndexAt gives -1 left or right of every section, and rows past the end give no index, so
// clicks on empty space select nothing.
QModelIndex FlatTableView::indexAt(const QPoint& point) const {
    if (point.y() < 0 || !model())
        return {};
    const int row = rowAt(point.y());
    const int column = header->logicalIndexAt(point.x());
    if (row >= rowCount() || column < 0)
        return {};
    return model()->index(row, column, rootIndex());
}

// Example for EnsureVisible: with rowPixels 20 and a 100-pixel viewport, row 10 has top 200; with
// the bar at 50, 220 > 150, so the bar moves to 120 and the row sits at the bottom. Out-of-range
// values, such as centring row 0, are clamped by the scroll bar.
void FlatTableView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid())
        return;
    const int top = index.row() * rowPixels;
    const int height = viewport()->height();
    QScrollBar& bar = *verticalScrollBar();
    switch (hint) {
    case PositionAtTop:
        bar.setValue(top);
        break;
    case PositionAtBottom:
        bar.setValue(top + rowPixels - height);
        break;
    case PositionAtCenter:
        bar.setValue(top - (height - rowPixels) / 2);
        break;
    case EnsureVisible:
        if (top < bar.value())
            bar.setValue(top);
        else if (top + rowPixels > bar.value() + height)
            bar.setValue(top + rowPixels - height);
        break;
    }
}

// With no current index the row is -1, so Down lands on row 0 and Up (-2) is clamped to 0. Left
// and Right keep the row, the column is kept in every case, and the modifiers are ignored.
QModelIndex FlatTableView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int rows = rowCount();
    if (rows == 0)
        return {};
    const QModelIndex current = currentIndex();
    const int row = current.isValid() ? current.row() : -1;
    int to = row;
    switch (action) {
    case MoveUp:
    case MovePrevious:
        to = row - 1;
        break;
    case MoveDown:
    case MoveNext:
        to = row + 1;
        break;
    case MovePageUp:
        to = row - pageRows();
        break;
    case MovePageDown:
        to = row + pageRows();
        break;
    case MoveHome:
        to = 0;
        break;
    case MoveEnd:
        to = rows - 1;
        break;
    case MoveLeft:
    case MoveRight:
        break;
    }
    const int column = current.isValid() ? current.column() : 0;
    return model()->index(std::clamp(to, 0, rows - 1), column, rootIndex());
}

int FlatTableView::horizontalOffset() const {
    return horizontalScrollBar()->value();
}

int FlatTableView::verticalOffset() const {
    return verticalScrollBar()->value();
}

// The rect is in viewport coordinates; rowAt adds the scroll offset, and clamping makes a band
// dragged past the last row stop at the last row.
void FlatTableView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    const int rows = rowCount();
    const int columns = model() ? model()->columnCount(rootIndex()) : 0;
    if (rows == 0 || columns == 0)
        return;
    const QRect area = rect.normalized();
    const int first = std::clamp(rowAt(area.top()), 0, rows - 1);
    const int last = std::clamp(rowAt(area.bottom()), 0, rows - 1);
    const QItemSelection selection(model()->index(first, 0, rootIndex()),
                                   model()->index(last, columns - 1, rootIndex()));
    selectionModel()->select(selection, command);
}

// Each range covers the full viewport width, whatever its columns, to match whole-row selection;
// the result is clipped to the viewport.
QRegion FlatTableView::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    const int width = viewport()->width();
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid())
            continue;
        const int top = range.top() * rowPixels - verticalOffset();
        const int height = (range.bottom() - range.top() + 1) * rowPixels;
        region += QRect(0, top, width, height).intersected(viewport()->rect());
    }
    return region;
}

// Only the rows crossing the exposed rect are painted, so the cost follows what is on screen, not
// the row count; an empty model paints nothing.
void FlatTableView::paintEvent(QPaintEvent* event) {
    const int rows = rowCount();
    if (rows == 0)
        return;
    QPainter painter(viewport());
    const QRect exposed = event->rect();
    const int first = std::max(0, rowAt(exposed.top()));
    const int last = std::min(rows - 1, rowAt(exposed.bottom()));
    for (int row = first; row <= last; ++row)
        paintRow(painter, row, exposed);
}

// One option is reused for every cell, so the Selected and HasFocus flags are set explicitly each
// time instead of carrying over. The header maps each visual position to its model column, so
// moved columns paint where they were moved and hidden ones are skipped.
void FlatTableView::paintRow(QPainter& painter, int row, const QRect& exposed) {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex current = currentIndex();
    const bool rowSelected = selectionModel() && selectionModel()->isRowSelected(row, rootIndex());
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (header->isSectionHidden(column))
            continue;
        const QModelIndex index = model()->index(row, column, rootIndex());
        option.rect = visualRect(index);
        if (!option.rect.intersects(exposed))
            continue;
        option.state.setFlag(QStyle::State_Selected, rowSelected);
        option.state.setFlag(QStyle::State_HasFocus, hasFocus() && index == current);
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

// The top viewport margin makes room for the header, which is placed in that strip just above the
// viewport. Example: 50 rows of 20 pixels in a 300-pixel viewport give a vertical range of 0 to
// 700. The header offset is read after setRange may have clamped the horizontal value.
void FlatTableView::updateGeometries() {
    const int headerHeight = header->isHidden() ? 0 : header->sizeHint().height();
    setViewportMargins(0, headerHeight, 0, 0);
    const QRect area = viewport()->geometry();
    header->setGeometry(area.left(), area.top() - headerHeight, area.width(), headerHeight);
    QScrollBar& vertical = *verticalScrollBar();
    vertical.setSingleStep(rowPixels);
    vertical.setPageStep(viewport()->height());
    vertical.setRange(0, std::max(0, rowCount() * rowPixels - viewport()->height()));
    QScrollBar& horizontal = *horizontalScrollBar();
    horizontal.setSingleStep(rowPixels);
    horizontal.setPageStep(viewport()->width());
    horizontal.setRange(0, std::max(0, header->length() - viewport()->width()));
    header->setOffset(horizontal.value());
    QAbstractItemView::updateGeometries();
}

// Only a horizontal move shifts the header; viewport()->scroll moves the pixels already drawn, so
// only the newly exposed strip is repainted.
void FlatTableView::scrollContentsBy(int dx, int dy) {
    if (dx != 0)
        header->setOffset(horizontalScrollBar()->value());
    viewport()->scroll(dx, dy);
}

} // namespace ovra

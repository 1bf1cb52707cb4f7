#pragma once

#include <QAbstractItemView>

class QHeaderView;

namespace ovra {

// A table whose rows all have one height, laid out by arithmetic: rows coming or going cost
// what the rows on show cost. A table view keeps a header section for every row and walks them
// all whenever rows are inserted or removed, which on a list of a hundred thousand findings cost
// more than the edit that changed them. Whole rows are selected; the columns have a header
// above them that sizes, moves and scrolls them.
class FlatTableView : public QAbstractItemView {
    Q_OBJECT
public:
    explicit FlatTableView(QWidget* parent = nullptr);
    ~FlatTableView() override;

    QHeaderView* horizontalHeader() const { return header; }
    void setRowHeight(int height);
    int rowHeight() const { return rowPixels; }
    int columnWidth(int column) const;
    void setColumnWidth(int column, int width);

    void setModel(QAbstractItemModel* model) override;
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void followRowCount();
    int rowCount() const;
    int rowAt(int y) const;
    int pageRows() const;
    void paintRow(QPainter& painter, int row, const QRect& exposed);

    QHeaderView* header;
    int rowPixels;
};

} // namespace ovra

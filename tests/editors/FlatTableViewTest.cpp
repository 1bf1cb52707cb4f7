// The flat table lays rows out by arithmetic: positions, hits, scrolling and the keyboard agree
// with each other, the scroll range follows rows that come and go, and a repaint asks the model
// only for the rows on show.
#include "FlatTableView.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>

#include <set>

using namespace ovra;

namespace {

// Remembers which rows a view asked to show.
class CountingModel : public QStandardItemModel {
public:
    // Fills every cell with the text "row:column", so each index has display data for the view to
    // paint.
    CountingModel(int rows, int columns) : QStandardItemModel(rows, columns) {
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column)
                setItem(row, column,
                        new QStandardItem(QStringLiteral("%1:%2").arg(row).arg(column)));
    }
    // Records the row of each display request and passes every request on unchanged; other roles
    // are not counted, so the set holds only rows whose text was asked for.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole)
            asked.insert(index.row());
        return QStandardItemModel::data(index, role);
    }
    // Mutable because data() is const; a set, so a row asked for several columns or several times
    // counts once.
    mutable std::set<int> asked;
};

class FlatTable : public testing::Test {
protected:
    void SetUp() override {
        view.setModel(&model);
        view.resize(300, 200);
        view.show();
        // Waiting for exposure gives the viewport its final size before any test derives rows or
        // pages from its height.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    // Pixel scroll range: the height of all rows minus the viewport, never below zero. With 1000
    // rows of 20 pixels and a 180 pixel viewport that is 19820; with 5 rows it clamps to 0.
    int expectedMaximum() const {
        return std::max(0, model.rowCount() * view.rowHeight() - view.viewport()->height());
    }

    // 1000 rows by 3 columns, far more rows than fit, so scrolling and partial painting come into
    // play.
    CountingModel model{1000, 3};
    FlatTableView view;
};

} // namespace

TEST_F(FlatTable, PositionsHitsAndScrollingAgree) {
    // The first row, one near the top, one in the middle and the last; after each scroll the
    // rectangle must lie inside the viewport and its centre must map back to the same index.
    for (const int row : {0, 7, 500, 999}) {
        const QModelIndex index = model.index(row, 1);
        view.scrollTo(index);
        const QRect rect = view.visualRect(index);
        EXPECT_TRUE(view.viewport()->rect().contains(rect)) << row;
        EXPECT_EQ(view.indexAt(rect.center()), index) << row;
        EXPECT_EQ(rect.height(), view.rowHeight()) << row;
        EXPECT_EQ(rect.width(), view.columnWidth(1)) << row;
    }
    // A point just above the viewport hits no index.
    EXPECT_FALSE(view.indexAt(QPoint(5, -1)).isValid());
}

TEST_F(FlatTable, TheScrollRangeFollowsRowsThatComeAndGo) {
    EXPECT_EQ(view.verticalScrollBar()->maximum(), expectedMaximum());
    // Leaves rows 0 to 99; the next removal empties the model, where the range is 0 and no point
    // hits a row.
    model.removeRows(100, 900);
    EXPECT_EQ(view.verticalScrollBar()->maximum(), expectedMaximum()) << "after removal";
    model.removeRows(0, 100);
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 0) << "empty";
    EXPECT_FALSE(view.indexAt(QPoint(5, 5)).isValid());
    model.insertRows(0, 50);
    EXPECT_EQ(view.verticalScrollBar()->maximum(), expectedMaximum()) << "after insertion";
    // clear() resets the model rather than removing rows, so the range must also follow a reset.
    model.clear();
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 0) << "after a reset";
}

TEST_F(FlatTable, TheKeyboardMovesAndSelectsWholeRows) {
    view.setFocus();
    view.setCurrentIndex(model.index(0, 0));
    struct Step {
        int key;
        int row;
    };
    // Whole rows that fit in the viewport; PageUp from the last row must move up exactly this
    // many, e.g. 180 / 20 = 9 rows, from 999 to 990.
    const int page = view.viewport()->height() / view.rowHeight();
    // Each step names a key and the row it must leave current; the last checks that Up on row 0
    // stays on row 0.
    for (const Step& step :
         {Step{Qt::Key_Down, 1}, Step{Qt::Key_Down, 2}, Step{Qt::Key_Up, 1}, Step{Qt::Key_End, 999},
          Step{Qt::Key_PageUp, 999 - page}, Step{Qt::Key_Home, 0}, Step{Qt::Key_Up, 0}}) {
        QTest::keyClick(&view, Qt::Key(step.key));
        EXPECT_EQ(view.currentIndex().row(), step.row) << step.key;
        // An invalid parent asks whether the whole top-level row is selected, not only the current
        // cell.
        EXPECT_TRUE(view.selectionModel()->isRowSelected(step.row, {})) << step.key;
        EXPECT_TRUE(view.viewport()->rect().contains(view.visualRect(view.currentIndex())))
            << step.key;
    }
}

TEST_F(FlatTable, ARepaintAndRowsComingAskOnlyForTheRowsOnShow) {
    // Whole rows that fit plus one for a partly shown row at the bottom, e.g. 180 / 20 + 1 = 10.
    const int onShow = view.viewport()->height() / view.rowHeight() + 1;
    // With row 600 at the top, no row before it may be asked for.
    view.scrollTo(model.index(600, 0), QAbstractItemView::PositionAtTop);
    model.asked.clear();
    // repaint() paints synchronously, so every ask is recorded by the time it returns.
    view.viewport()->repaint();
    ASSERT_FALSE(model.asked.empty());
    EXPECT_LE(int(model.asked.size()), onShow);
    EXPECT_GE(*model.asked.begin(), 600);
    model.asked.clear();
    // Five rows inserted at row 10 and five removed at row 20 leave the count unchanged and lie
    // far above row 600.
    model.insertRows(10, 5);
    model.removeRows(20, 5);
    view.viewport()->repaint();
    EXPECT_LE(int(model.asked.size()), onShow) << "rows far above the view cost nothing";
}

TEST_F(FlatTable, ColumnsFollowTheirHeader) {
    view.setColumnWidth(0, 40);
    view.setColumnWidth(2, 70);
    // Moving logical column 2 to the first visual place puts it at x 0 with its 70 pixels and
    // pushes column 0 to start at 70.
    view.horizontalHeader()->moveSection(2, 0);
    const QModelIndex first = model.index(3, 2);
    const QModelIndex second = model.index(3, 0);
    EXPECT_EQ(view.visualRect(first).left(), 0);
    EXPECT_EQ(view.visualRect(first).width(), 70);
    EXPECT_EQ(view.visualRect(second).left(), 70);
    EXPECT_EQ(view.indexAt(view.visualRect(second).center()), second);
}

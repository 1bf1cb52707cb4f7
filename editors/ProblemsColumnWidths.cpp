/*
 * Sets each short column of the problems table to the widest width the table's own style reports
 * for that column's sample texts, with the header's size hint as the floor. fit compares the
 * samples with those last fitted and returns at once when they match, so repeated calls with
 * unchanged texts cost one comparison and no measuring.
 */
#include "ProblemsColumnWidths.h"

#include "FlatTableView.h"
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace ovra {

ProblemsColumnWidths::ProblemsColumnWidths(FlatTableView& table) : table(table) {}

void ProblemsColumnWidths::fit(const Samples& samples) {
    // anyFitted is needed because the default `fitted` holds four empty lists, which would
    // otherwise make a first call with empty lists skip fitting.
    if (anyFitted && samples == fitted)
        return;
    for (int column = 0; column < int(samples.size()); ++column)
        table.setColumnWidth(column, widthFor(column, samples[std::size_t(column)]));
    fitted = samples;
    anyFitted = true;
}

// What the view's own measuring would give for the widest of the texts, and never less than
// the column's title.
int ProblemsColumnWidths::widthFor(int column, const QStringList& texts) const {
    QStyleOptionViewItem option;
    option.initFrom(table.viewport());
    option.font = table.font();
    option.features = QStyleOptionViewItem::HasDisplay;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    if (column == 0) {
        option.features |= QStyleOptionViewItem::HasDecoration;
        const int icon = table.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &table);
        option.decorationSize = QSize(icon, icon);
    }
    int width = table.horizontalHeader()->sectionSizeHint(column);
    for (const QString& text : texts) {
        option.text = text;
        width = std::max(width,
                         table.style()
                             ->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &table)
                             .width());
    }
    return width;
}

} // namespace ovra

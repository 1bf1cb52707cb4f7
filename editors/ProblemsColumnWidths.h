#pragma once

#include <QStringList>

#include <array>

namespace ovra {

class FlatTableView;

// Sizes the problems table's short columns from the widest text each can hold, as given, rather
// than by measuring rows: a table that resizes a column to its contents measures its rows again
// after every change of rows, which on a set with a hundred thousand findings cost more than the
// edit that changed them. The widths are set again only when the texts given change.
class ProblemsColumnWidths {
public:
    // The texts a column can hold, for columns 0 to 3; the severity column also shows an icon.
    using Samples = std::array<QStringList, 4>;

    explicit ProblemsColumnWidths(FlatTableView& table);

    void fit(const Samples& samples);

private:
    int widthFor(int column, const QStringList& texts) const;

    FlatTableView& table;
    Samples fitted;
    bool anyFitted = false;
};

} // namespace ovra

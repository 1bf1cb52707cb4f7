#pragma once

#include "ControlEdit.h"
#include "ControlIdTable.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>

#include <array>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ovra {

class ControlRecord;
class ScreenSetDocument;
struct ScreenSetContext;

// The screen set as a tree: the screens on top, each screen's controls below in stacking
// order, with a lock column. Follows the document's signals step by step, so that a large
// paste costs one insertion of rows, and toggles a lock as one undo step.
class OutlineModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Column { DescriptionColumn, LockColumn, ColumnCount };
    static constexpr int ControlIdRole = Qt::UserRole + 1;
    // The screens in the order shown: the persistent controls, 1 to 15, then 50.
    static constexpr std::array<qint32, 17> screens{0, 1,  2,  3,  4,  5,  6,  7, 8,
                                                    9, 10, 11, 12, 13, 14, 15, 50};

    OutlineModel(ScreenSetDocument& document, const ScreenSetContext& context,
                 QObject* parent = nullptr);
    ~OutlineModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    static QString screenCaption(qint32 screen);
    QString describe(const ControlRecord& record) const;
    // The control a row shows; 0 for a screen row.
    ControlId controlAt(const QModelIndex& index) const;
    QModelIndex indexOf(ControlId control, int column = DescriptionColumn) const;
    QModelIndex screenIndex(qint32 screen) const;
    // The rows of the given controls, in one pass over the tree.
    QModelIndexList indexesOf(const std::unordered_set<ControlId>& controls) const;
    // The descriptions read anew, as after a change of code page.
    void refreshTexts();
    // True while rows follow a document change: selections that change meanwhile are the
    // model's doing, not the user's.
    bool isFollowingDocument() const { return followingDocument; }

private:
    // One top-level row: the controls of one screen in stacking order.
    struct ScreenRows {
        qint32 screen;
        std::vector<ControlId> controls;
    };

    static int slotOf(qint32 screen);
    const ControlRecord* recordAt(const QModelIndex& index) const;
    QVariant controlData(const ControlRecord& record, int column, int role) const;
    bool toggleLock(ControlId control, bool locked);

    // Each screen's controls as the document orders them now.
    std::array<std::vector<ControlId>, screens.size()> currentRows() const;
    void rebuild();
    void insertControls(const std::vector<ControlId>& ids);
    void removeControls(const std::vector<ControlId>& ids);
    void changeControls(const std::vector<ControlId>& ids, ControlFields::FieldSet fields);
    void reorderControls();
    void insertRuns(int slot, const std::vector<ControlId>& wanted,
                    const std::unordered_set<ControlId>& arriving);
    void removeRuns(int slot, const std::unordered_set<ControlId>& leaving);
    // The screen's rows replaced by `wanted` in two steps, whatever changed in between.
    void replaceRows(int slot, std::vector<ControlId> wanted);
    void announceChangedRows(int slot, const std::unordered_set<ControlId>& changed);

    ScreenSetDocument& document;
    const ScreenSetContext& context;
    std::array<ScreenRows, screens.size()> rows;
    // The slot each shown control sits in, so that a change of screen can move its row; -1 for
    // none. A byte a control: the slots are few.
    ControlIdTable<qint8> slotOfControl{-1};
    QHash<qint32, QIcon> icons;
    bool followingDocument = false;
};

} // namespace ovra

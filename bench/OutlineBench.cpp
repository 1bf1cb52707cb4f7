// The control list after pasting 10,000 controls on one screen, against a bare
// QStandardItemModel filled with the same rows (icon, description, lock check): the paste with
// the outline following it, alone and as the dock shows it through a filter and a tree on
// screen, and the paste with no outline for comparison. Run: scripts/bench.sh bench_outline
#include "ControlKind.h"
#include "GuiBenchMain.h"
#include "KindIcons.h"
#include "OutlineModel.h"
#include "ScreenSetContext.h"
#include "ScreenSetDocument.h"

#include <QCoreApplication>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>

using namespace ovra;

namespace {
constexpr int pastedControls = 10'000;

// DROs, buttons and labels in turn, as a large pasted screen might hold them.
std::vector<ControlRecord> pastedRecords() {
    const qint32 kinds[] = {ControlKind::Dro, ControlKind::Button, ControlKind::Label};
    std::vector<ControlRecord> records(pastedControls);
    for (int i = 0; i < pastedControls; ++i) {
        ControlRecord& record = records[std::size_t(i)];
        record.kind = kinds[i % 3];
        record.screenNumber = 1;
        record.functionCode = i;
        record.buttonName = "Button " + QByteArray::number(i);
        record.labelText = "Label " + QByteArray::number(i);
        record.locked = i % 7 == 0;
        record.rect = {i % 100 * 10, i / 100 * 10, i % 100 * 10 + 8, i / 100 * 10 + 8};
    }
    return records;
}

const std::vector<ControlRecord>& records() {
    static const std::vector<ControlRecord> all = pastedRecords();
    return all;
}

enum class Follower { None, Outline, OutlineOnScreen };

// An empty document, what follows it, and the controls ready to paste under their ids.
struct PasteTarget {
    ScreenSetContext context{"windows-1252"};
    ScreenSetDocument document;
    std::unique_ptr<OutlineModel> outline;
    std::unique_ptr<QSortFilterProxyModel> filter;
    std::unique_ptr<QTreeView> tree;
    std::vector<std::pair<ControlId, ControlRecord>> values;

    explicit PasteTarget(Follower follower) {
        if (follower != Follower::None)
            outline = std::make_unique<OutlineModel>(document, context);
        if (follower == Follower::OutlineOnScreen)
            showOutline();
        values.reserve(records().size());
        for (const ControlRecord& record : records())
            values.emplace_back(document.newId(), record);
    }
    // As the dock shows it: through a recursive filter in a tree, the screens open.
    void showOutline() {
        filter = std::make_unique<QSortFilterProxyModel>();
        filter->setRecursiveFilteringEnabled(true);
        filter->setSourceModel(outline.get());
        tree = std::make_unique<QTreeView>();
        tree->setUniformRowHeights(true);
        tree->setModel(filter.get());
        tree->resize(300, 600);
        tree->show();
        tree->expandAll();
        QCoreApplication::processEvents();
    }
    bool arrived() const {
        if (document.size() != std::size_t(pastedControls))
            return false;
        if (outline && outline->rowCount(outline->screenIndex(1)) != pastedControls)
            return false;
        return !filter || filter->rowCount(filter->index(1, 0)) == pastedControls;
    }
};

void timePaste(benchmark::State& state, Follower follower) {
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<PasteTarget>(follower);
        state.ResumeTiming();
        target->document.appendControls(QStringLiteral("粘贴"), std::move(target->values));
        QCoreApplication::processEvents(); // the tree lays out its new rows
        state.PauseTiming();
        const bool arrived = target->arrived();
        target.reset();
        state.ResumeTiming();
        if (!arrived) {
            state.SkipWithError("the rows did not arrive");
            break;
        }
    }
}

void BM_PasteOnly(benchmark::State& state) {
    timePaste(state, Follower::None);
}
BENCHMARK(BM_PasteOnly)->Unit(benchmark::kMillisecond);

void BM_PasteFollowedByOutline(benchmark::State& state) {
    timePaste(state, Follower::Outline);
}
BENCHMARK(BM_PasteFollowedByOutline)->Unit(benchmark::kMillisecond);

void BM_PasteFollowedByOutlineOnScreen(benchmark::State& state) {
    timePaste(state, Follower::OutlineOnScreen);
}
BENCHMARK(BM_PasteFollowedByOutlineOnScreen)->Unit(benchmark::kMillisecond);

// The same rows, described and pictured as the outline does, appended to a bare model.
void BM_StandardModelFillBaseline(benchmark::State& state) {
    const ScreenSetContext context("windows-1252");
    ScreenSetDocument empty;
    const OutlineModel texts(empty, context);
    QHash<qint32, QIcon> icons;
    for (const qint32 kind : {ControlKind::Dro, ControlKind::Button, ControlKind::Label})
        icons.insert(kind, KindIcons::forKind(kind));
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<QStandardItemModel>();
        state.ResumeTiming();
        auto* screen = new QStandardItem(OutlineModel::screenCaption(1));
        model->appendRow(screen);
        for (const ControlRecord& record : records()) {
            auto* description = new QStandardItem(icons.value(record.kind), texts.describe(record));
            auto* lock = new QStandardItem;
            lock->setCheckable(true);
            lock->setCheckState(record.locked ? Qt::Checked : Qt::Unchecked);
            screen->appendRow({description, lock});
        }
        state.PauseTiming();
        const bool filled = screen->rowCount() == pastedControls;
        model.reset();
        state.ResumeTiming();
        if (!filled) {
            state.SkipWithError("the rows did not arrive");
            break;
        }
    }
}
BENCHMARK(BM_StandardModelFillBaseline)->Unit(benchmark::kMillisecond);

const bool compared =
    ratio::compare("BM_PasteFollowedByOutline", "BM_StandardModelFillBaseline", 2) &&
    ratio::compare("BM_PasteFollowedByOutlineOnScreen", "BM_StandardModelFillBaseline", 2) &&
    ratio::compare("BM_PasteFollowedByOutline", "BM_PasteOnly");
} // namespace

int main(int argc, char** argv) {
    return compared ? runGuiBenchmarks(argc, argv) : 1;
}

// The control list after pasting 10,000 controls on one screen, against a bare
// QStandardItemModel filled with the same rows (icon, description, lock check). The outline's
// share is the paste with the outline following it less the same paste without it; the ratio
// to the fill is reported as `ratio` (goal: 2 or less). Argument 0 times the outline alone,
// 1 the outline seen through a filter and a tree on screen, the view's layout included.
// Run: scripts/bench.sh bench_outline
#include "ControlKind.h"
#include "ControlOutline.h"
#include "GuiBenchMain.h"
#include "KindIcons.h"
#include "ScreenSetContext.h"
#include "ScreenSetDocument.h"

#include <QCoreApplication>
#include <QElapsedTimer>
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

// The outline as the dock shows it: through a recursive filter in a tree on screen.
struct OutlineOnScreen {
    QSortFilterProxyModel filter;
    QTreeView tree;

    explicit OutlineOnScreen(ControlOutline& outline) {
        filter.setRecursiveFilteringEnabled(true);
        filter.setSourceModel(&outline);
        tree.setUniformRowHeights(true);
        tree.setModel(&filter);
        tree.resize(300, 600);
        tree.show();
        tree.expandAll();
        QCoreApplication::processEvents();
    }
};

// Nanoseconds that pasting the records into a fresh document takes, with or without an
// outline following it, and the turn of the event loop that lays out a tree on screen.
qint64 timePaste(const std::vector<ControlRecord>& records, const ScreenSetContext& context,
                 bool withOutline, bool onScreen) {
    ScreenSetDocument document;
    std::unique_ptr<ControlOutline> outline;
    std::unique_ptr<OutlineOnScreen> shown;
    if (withOutline)
        outline = std::make_unique<ControlOutline>(document, context);
    if (withOutline && onScreen)
        shown = std::make_unique<OutlineOnScreen>(*outline);
    std::vector<std::pair<ControlId, ControlRecord>> values;
    values.reserve(records.size());
    for (const ControlRecord& record : records)
        values.emplace_back(document.newId(), record);
    QElapsedTimer timer;
    timer.start();
    document.appendControls(QStringLiteral("粘贴"), std::move(values));
    if (onScreen) {
        if (shown)
            shown->tree.expand(shown->filter.index(1, 0));
        QCoreApplication::processEvents();
    }
    const qint64 spent = timer.nsecsElapsed();
    if (outline && outline->rowCount(outline->screenIndex(1)) != pastedControls)
        return -1;
    if (shown && shown->filter.rowCount(shown->filter.index(1, 0)) != pastedControls)
        return -1;
    return spent;
}

// Nanoseconds for a bare model filled with the rows the outline shows for the records.
qint64 timeStandardFill(const std::vector<ControlRecord>& records, const ControlOutline& texts,
                        const QHash<qint32, QIcon>& icons) {
    QStandardItemModel model;
    QElapsedTimer timer;
    timer.start();
    auto* screen = new QStandardItem(ControlOutline::screenCaption(1));
    model.appendRow(screen);
    for (const ControlRecord& record : records) {
        auto* description = new QStandardItem(icons.value(record.kind), texts.describe(record));
        auto* lock = new QStandardItem;
        lock->setCheckable(true);
        lock->setCheckState(record.locked ? Qt::Checked : Qt::Unchecked);
        screen->appendRow({description, lock});
    }
    const qint64 spent = timer.nsecsElapsed();
    return screen->rowCount() == pastedControls ? spent : -1;
}

void BM_OutlineAfterPaste(benchmark::State& state) {
    const std::vector<ControlRecord> records = pastedRecords();
    const ScreenSetContext context("windows-1252");
    ScreenSetDocument empty;
    const ControlOutline texts(empty, context);
    QHash<qint32, QIcon> icons;
    for (const qint32 kind : {ControlKind::Dro, ControlKind::Button, ControlKind::Label})
        icons.insert(kind, KindIcons::forKind(kind));
    qint64 bare = 0;
    qint64 followed = 0;
    qint64 filled = 0;
    for (auto _ : state) {
        const bool onScreen = state.range(0) != 0;
        const qint64 withoutOutline = timePaste(records, context, false, onScreen);
        const qint64 withOutline = timePaste(records, context, true, onScreen);
        const qint64 fill = timeStandardFill(records, texts, icons);
        if (withoutOutline < 0 || withOutline < 0 || fill < 0) {
            state.SkipWithError("the rows did not arrive");
            break;
        }
        bare += withoutOutline;
        followed += withOutline;
        filled += fill;
        state.SetIterationTime(double(std::max<qint64>(withOutline - withoutOutline, 0)) / 1e9);
    }
    const double runs = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["paste_ms"] = double(bare) / runs / 1e6;
    state.counters["paste_outline_ms"] = double(followed) / runs / 1e6;
    state.counters["fill_ms"] = double(filled) / runs / 1e6;
    state.counters["ratio"] = filled > 0 ? double(followed - bare) / double(filled) : 0;
}
BENCHMARK(BM_OutlineAfterPaste)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    return runGuiBenchmarks(argc, argv);
}

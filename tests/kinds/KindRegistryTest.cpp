// The kind table is the one place that ties a record kind to its palette button, placement,
// preview and dialog: every stored kind the designer draws must find exactly one entry.
#include "KindRegistry.h"
#include "ControlKind.h"
#include "PreviewEnvironment.h"
#include "PreviewItem.h"
#include "ScreenSetContext.h"

#include <gtest/gtest.h>

#include <set>

using namespace ovra;

// Core keeps its own list of the drawn kinds and what the checks know of them, as it cannot see
// the registry; the two must not drift apart.
TEST(KindRegistry, AgreesWithCoresTableOfKinds) {
    for (qint32 kind = -1; kind <= 70; ++kind) {
        const KindEntry* entry = KindRegistry::forKind(kind);
        EXPECT_EQ(entry != nullptr, ControlKind::hasPreview(kind)) << kind;
        EXPECT_EQ(KindRegistry::hasPreview(kind), ControlKind::hasPreview(kind)) << kind;
        if (entry) {
            EXPECT_EQ(entry->kind, kind);
            EXPECT_EQ(entry->checks, ControlKind::checksOf(kind)) << entry->paletteCaption;
        }
    }
    EXPECT_EQ(KindRegistry::entries().size(), std::size(ControlKind::known));
    for (const ControlKind::Known& known : ControlKind::known)
        EXPECT_NE(KindRegistry::forKind(known.kind), nullptr) << known.kind;
}

TEST(KindRegistry, IconsTellTheKindsApart) {
    std::set<std::pair<char, QRgb>> looks;
    for (const KindEntry& entry : KindRegistry::entries())
        EXPECT_TRUE(looks.insert({entry.icon.letter, entry.icon.fill}).second)
            << entry.paletteCaption;
}

TEST(KindRegistry, EntriesAreDistinctAndPlaceTheirOwnKind) {
    std::set<qint32> kinds;
    std::set<int> placementKinds;
    for (const KindEntry& entry : KindRegistry::entries()) {
        EXPECT_TRUE(kinds.insert(entry.kind).second) << entry.paletteCaption;
        EXPECT_TRUE(placementKinds.insert(entry.placement.placementKind).second);
        EXPECT_EQ(entry.placement.kind, entry.kind) << entry.paletteCaption;
        EXPECT_GT(entry.placement.width, 0);
        EXPECT_GT(entry.placement.height, 0);
    }
}

TEST(KindRegistry, EachKindMakesAPreviewThatTakesItsStoredValues) {
    ScreenSetContext context("windows-1252");
    const ScreenColours colours;
    PreviewEnvironment environment(context, colours);
    for (const KindEntry& entry : KindRegistry::entries()) {
        ControlRecord record;
        record.kind = entry.kind;
        record.rect = {0, 0, 40, 20};
        std::unique_ptr<PreviewItem> preview = entry.makePreview(record, environment, false);
        ASSERT_NE(preview, nullptr) << entry.paletteCaption;
        entry.applyStored(record, *preview, environment);
        EXPECT_EQ(preview->boundingRect().size().toSize(), QSize(40, 20)) << entry.paletteCaption;
    }
}

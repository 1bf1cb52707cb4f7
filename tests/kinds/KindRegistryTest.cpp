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

TEST(KindRegistry, EveryKindWithAPreviewHasOneEntryAndEveryOtherNone) {
    for (qint32 kind = -1; kind <= 12; ++kind) {
        const KindEntry* entry = KindRegistry::forKind(kind);
        EXPECT_EQ(entry != nullptr, ControlKind::hasPreview(kind)) << kind;
        if (entry) {
            EXPECT_EQ(entry->kind, kind);
        }
    }
}

TEST(KindRegistry, EntriesAreDistinctAndPlaceTheirOwnKind) {
    std::set<int> commands;
    std::set<int> placementKinds;
    for (const KindEntry& entry : KindRegistry::entries()) {
        EXPECT_TRUE(commands.insert(entry.paletteCommand).second) << entry.paletteCaption;
        EXPECT_TRUE(placementKinds.insert(entry.placement.placementKind).second);
        EXPECT_EQ(entry.placement.kind, entry.kind) << entry.paletteCaption;
        EXPECT_GT(entry.placement.width, 0);
        EXPECT_GT(entry.placement.height, 0);
        EXPECT_EQ(KindRegistry::forPaletteCommand(entry.paletteCommand), &entry);
    }
    EXPECT_EQ(commands.size(), 10u);
    EXPECT_EQ(KindRegistry::forPaletteCommand(32790), nullptr);
}

TEST(KindRegistry, PaletteButtonsRunDownInOrder) {
    int previous = -1;
    for (const KindEntry& entry : KindRegistry::entries()) {
        EXPECT_GT(entry.paletteY, previous) << entry.paletteCaption;
        previous = entry.paletteY;
    }
}

TEST(KindRegistry, EachKindMakesAPreviewThatTakesItsStoredValues) {
    ScreenSetContext context("windows-1252");
    PreviewEnvironment environment(context);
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

// A settings dialog closed with OK gives back every field it showed as it was: each row of a
// kind's property panel names a field its dialog must carry in and out unchanged.
#include "ControlFields.h"
#include "KindEditing.h"
#include "KindRegistry.h"
#include "ScreenSetContext.h"
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace ovra;
using namespace ovra::test;

namespace {

// A value unlike any a new control's dialog starts with.
ControlFields::Value distinctValue(const PropertyRow& row) {
    switch (row.editor) {
    case PropertyRow::Editor::Choice:
        return qint32(1);
    case PropertyRow::Editor::Integer:
        return qint32(7);
    case PropertyRow::Editor::Flag:
        return qint32(1);
    case PropertyRow::Editor::HotKey:
        return qint32(0x41);
    case PropertyRow::Editor::Bitmap:
        return QByteArray("Bitmaps\\go.bmp");
    case PropertyRow::Editor::Script:
        return QByteArray("G0 X1\r\nG0 X2");
    case PropertyRow::Editor::Text:
        return row.field == ControlFields::droFormat ? QByteArray("+00.000") : QByteArray("Go");
    case PropertyRow::Editor::Position:
        break;
    }
    return qint32(0);
}

} // namespace

TEST(DialogRoundTrip, OkGivesBackEveryFieldOfTheKindsRowsUnchanged) {
    ScreenSetContext context("windows-1252");
    for (const KindEntry& entry : KindRegistry::entries()) {
        ControlRecord record;
        record.kind = entry.kind;
        record.rect = {12, 34, 112, 84};
        record.locked = true;
        for (const PropertyRow& row : entry.properties())
            ControlFields::set(record, row.field, distinctValue(row));
        ScriptedDialogs dialogs;
        dialogs.dialogHandlers.push_back(pressOk);
        KindEditing editing(dialogs, nullptr, context);
        ControlRecord edited = record;

        ASSERT_TRUE(entry.editSettings(editing, edited)) << entry.paletteCaption;

        for (int field = 0; field < ControlFields::count; ++field)
            EXPECT_EQ(ControlFields::get(edited, field), ControlFields::get(record, field))
                << entry.paletteCaption << " field " << field;
    }
}

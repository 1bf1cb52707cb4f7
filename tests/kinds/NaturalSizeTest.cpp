// The original-size rule of bitmap pictures and bitmap buttons: the size comes from the image
// the record names in the set's Bitmaps folder, with no preview of the control anywhere.
#include "BitmapSelectDialog.h"
#include "BmpWriter.h"
#include "ButtonSettingsDialog.h"
#include "CaseName.h"
#include "KindEditing.h"
#include "KindRegistry.h"
#include "ScreenSetContext.h"
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>

using namespace ovra;
using namespace ovra::test;

namespace {

using ::PrintTo;

struct NaturalSizeCase {
    const char* what;
    qint32 kind;
    const char* bitmapName;
    bool originalSize; // ticked in the dialog
    Rect rect;         // after OK
};

const Rect asStored{10, 20, 60, 60};

const NaturalSizeCase naturalSizeCases[] = {
    {"PictureTakesItsImageSize", ControlKind::BitmapPicture, "tool.bmp", true, {10, 20, 110, 70}},
    {"BitmapButtonTakesItsImageSize",
     ControlKind::BitmapButton,
     "tool.bmp",
     true,
     {10, 20, 110, 70}},
    {"UntickedKeepsTheSize", ControlKind::BitmapPicture, "tool.bmp", false, asStored},
    {"MissingImageKeepsTheSize", ControlKind::BitmapPicture, "gone.bmp", true, asStored},
    {"NoNameKeepsTheSize", ControlKind::BitmapButton, "", true, asStored},
};

// Ticks the original-size box of whichever bitmap dialog runs and presses OK.
int tickOriginalSizeAndOk(QDialog& dialog) {
    QCheckBox* box = nullptr;
    if (auto* picture = dynamic_cast<BitmapSelectDialog*>(&dialog))
        box = picture->originalSizeBox();
    else if (auto* button = dynamic_cast<ButtonSettingsDialog*>(&dialog))
        box = button->originalSizeBox();
    if (!box)
        return QDialog::Rejected;
    box->click();
    return pressOk(dialog);
}

} // namespace

class NaturalSize : public testing::TestWithParam<NaturalSizeCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Bitmaps")));
        QImage image(100, 50, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(writeFile(folder.filePath(QStringLiteral("Bitmaps/tool.bmp")), bmp24(image)));
        context.screenSetFolder = folder.path() + QLatin1Char('/');
    }

    QTemporaryDir folder;
    ScreenSetContext context{"windows-1252"};
    ScriptedDialogs dialogs;
};

TEST_P(NaturalSize, ComesFromTheImageTheRecordNames) {
    const NaturalSizeCase& c = GetParam();
    ControlRecord record;
    record.kind = c.kind;
    record.rect = asStored;
    record.bitmapName = c.bitmapName;
    if (c.originalSize)
        dialogs.dialogHandlers.push_back(tickOriginalSizeAndOk);
    else
        dialogs.dialogHandlers.push_back(pressOk);
    KindEditing editing(dialogs, nullptr, context);
    const KindEntry* entry = KindRegistry::forKind(c.kind);
    ASSERT_NE(entry, nullptr);

    ASSERT_TRUE(entry->editSettings(editing, record));

    EXPECT_EQ(record.rect, c.rect);
    EXPECT_EQ(record.bitmapName, QByteArray(c.bitmapName)) << "the name is kept as it was";
}

INSTANTIATE_TEST_SUITE_P(Cases, NaturalSize, testing::ValuesIn(naturalSizeCases), NameFromWhat());

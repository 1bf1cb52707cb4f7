#pragma once

#include "BmpWriter.h"
#include "ControlKind.h"
#include "ControlList.h"
#include "PreviewMeasure.h"
#include "Rect.h"
#include "TestFiles.h"

#include <QDir>
#include <QImage>

namespace ovra::test {

// A set that passes every check on a 1024x768 screen: one control of each kind on screen 1,
// side by side, each large enough to touch, with a function, a distinct hot key and, for the
// bitmap kinds, a picture that is there. Positions in the list, as the findings name them:
namespace clean {
constexpr qsizetype dro = 0, button = 1, bitmapButton = 2, picture = 3, label = 4, led = 5, mdi = 6,
                    gcodeList = 7, toolpath = 8, joystick = 9;
}

inline ControlList cleanSet() {
    struct Row {
        qint32 kind;
        Rect rect;
    };
    const Row rows[] = {
        {ControlKind::Dro, {10, 10, 210, 50}},
        {ControlKind::Button, {220, 10, 300, 50}},
        {ControlKind::BitmapButton, {310, 10, 390, 50}},
        {ControlKind::BitmapPicture, {400, 10, 450, 60}},
        {ControlKind::Label, {460, 10, 560, 30}},
        {ControlKind::Led, {570, 10, 586, 26}},
        {ControlKind::MdiLine, {10, 70, 380, 110}},
        {ControlKind::GcodeList, {10, 120, 410, 420}},
        {ControlKind::Toolpath, {420, 120, 820, 420}},
        {ControlKind::Joystick, {830, 120, 910, 200}},
    };
    ControlList set;
    qint32 hotKey = 0x41;
    for (const Row& row : rows) {
        auto control = makeRecord();
        control->kind = row.kind;
        control->rect = row.rect;
        control->screenNumber = 1;
        control->functionCode = 3;
        control->buttonName = "Go";
        control->labelText = "Label";
        control->bitmapName = "pictures\\ok.bmp";
        if (row.kind == ControlKind::Dro || row.kind == ControlKind::Button)
            control->hotKeyCode = hotKey++;
        set.push_back(std::move(control));
    }
    return set;
}

// Writes the pictures the clean set names below `folder`.
inline bool writeCleanBitmaps(const QString& folder) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    return QDir(folder).mkpath(QStringLiteral("Bitmaps/pictures")) &&
           writeFile(folder + QStringLiteral("/Bitmaps/pictures/ok.bmp"), bmp24(image));
}

// Fonts with round numbers: a label's glyph is half its height wide, a button's caption 7
// pixels a character, a G-code list's capitals three quarters of its line; a picture is a PNG.
class RoundMeasure : public PreviewMeasure {
public:
    int labelTextWidth(const QString& text, int clientHeight) const override {
        return int(text.size()) * clientHeight / 2;
    }
    int buttonCaptionWidth(const QString& text) const override { return 7 * int(text.size()); }
    int gcodeGlyphHeight(int lineHeight) const override { return lineHeight * 3 / 4; }
    bool pictureDecodes(const QByteArray& bytes, const QString&) const override {
        return bytes.startsWith("\x89PNG");
    }
};

} // namespace ovra::test

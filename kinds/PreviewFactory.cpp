#include "PreviewFactory.h"

#include "BitmapPreview.h"
#include "ButtonPreview.h"
#include "ControlKind.h"
#include "DroPreview.h"
#include "GcodeListPreview.h"
#include "JoystickPreview.h"
#include "LabelPreview.h"
#include "LedPreview.h"
#include "MdiPreview.h"
#include "Placement.h"
#include "ScreenSetContext.h"
#include "ToolpathPreview.h"

#include <QGraphicsScene>

namespace ovra {

PreviewFactory::PreviewFactory(QGraphicsScene& scene, const ScreenSetContext& context)
    : scene(scene), shared(context) {}

int PreviewFactory::ledStripForColour(qint32 colour) {
    switch (colour) {
    case 0:
        return LedPreview::greenStrip;
    case 1:
        return LedPreview::redStrip;
    case 2:
        return LedPreview::yellowStrip;
    default:
        return 0;
    }
}

std::unique_ptr<PreviewItem> PreviewFactory::makeItem(const ControlRecord& record, int factoryCode,
                                                      bool withBorder) {
    switch (factoryCode) {
    case 1:
        return std::make_unique<BitmapPreview>(record, shared, withBorder);
    case 2:
        return std::make_unique<ButtonPreview>(record, shared, withBorder, false);
    case 6:
        return std::make_unique<DroPreview>(record, shared, false); // draws its own edge
    case 7: {
        auto button = std::make_unique<ButtonPreview>(record, shared, withBorder, true);
        button->hideCaption = false;
        return button;
    }
    case 8:
        return std::make_unique<JoystickPreview>(record, shared, withBorder);
    case 9:
        return std::make_unique<LabelPreview>(record, shared, withBorder);
    case 10:
        return std::make_unique<LedPreview>(record, shared, withBorder);
    case 11:
        return std::make_unique<MdiPreview>(record, shared, false); // the border is toggled off
    case 12:
        return std::make_unique<GcodeListPreview>(record, shared, withBorder);
    case 13:
        return std::make_unique<ToolpathPreview>(record, shared, withBorder);
    default:
        return nullptr;
    }
}

std::unique_ptr<PreviewHandle> PreviewFactory::createPreview(const ControlRecord& record,
                                                             bool withBorder) {
    std::unique_ptr<PreviewItem> item =
        makeItem(record, Placement::factoryCodeForKind(record.kind), withBorder);
    if (!item)
        return nullptr;
    scene.addItem(item.get());
    return item;
}

QString PreviewFactory::bitmapName(const ControlRecord& record) const {
    return shared.context.codePage.decode(record.bitmapName);
}

void PreviewFactory::applyStoredProperties(const ControlRecord& record, PreviewHandle& preview) {
    switch (record.kind) {
    case ControlKind::Dro:
        // The stored format, so a reopened set shows what the controller will show.
        static_cast<DroPreview&>(preview).setFormat(record.droFormat);
        break;
    case ControlKind::Button:
        preview.setText(record.buttonName);
        break;
    case ControlKind::BitmapPicture:
        if (!record.bitmapName.isEmpty())
            static_cast<BitmapPreview&>(preview).setBitmapFile(bitmapName(record));
        break;
    case ControlKind::BitmapButton: {
        auto& button = static_cast<ButtonPreview&>(preview);
        // The caption stays hidden until a dialog shows it; an undo then shows the old one.
        button.setCaption(record.buttonName);
        if (!record.bitmapName.isEmpty())
            button.setBitmapFile(bitmapName(record));
        break;
    }
    case ControlKind::Led:
        if (const int strip = ledStripForColour(record.ledColour))
            static_cast<LedPreview&>(preview).setLedBitmap(strip, 16);
        break;
    case ControlKind::Label:
        preview.setText(record.labelText);
        break;
    case ControlKind::GcodeList:
        static_cast<GcodeListPreview&>(preview).setLineCount(lineCountFor(record.oemCode));
        break;
    default:
        break;
    }
}

} // namespace ovra

// Previews wholly under an opaque one are left out of a paint: a kind that says it paints its
// whole rectangle must set every pixel of it, and a screen painted with the covered layers left
// out must look exactly as it does with every layer painted, and an edit must leave nothing stale.
#include "DesignScene.h"
#include "DesignView.h"
#include "FrameFixture.h"
#include "PreviewItem.h"

#include <QCoreApplication>
#include <QGraphicsItem>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include <functional>

#include <set>

using namespace ovra;
using ovra::test::FrameFixture;

namespace {

// One of every kind on screen 1, some in more than one form.
const QByteArray everyKind = R"({"controls": [
    {"kind": 1, "screenNumber": 1, "rect": [0, 0, 120, 30]},
    {"kind": 1, "screenNumber": 1, "droFormat": "%s", "rect": [0, 40, 3, 3]},
    {"kind": 3, "screenNumber": 1, "rect": [130, 0, 200, 60]},
    {"kind": 4, "screenNumber": 1, "buttonName": "Cycle Start", "rect": [210, 0, 300, 40]},
    {"kind": 4, "screenNumber": 1, "buttonName": "", "rect": [210, 50, 212, 52]},
    {"kind": 5, "screenNumber": 1, "rect": [310, 0, 380, 70]},
    {"kind": 6, "screenNumber": 1, "rect": [390, 0, 410, 20]},
    {"kind": 7, "screenNumber": 1, "labelText": "Feed", "rect": [420, 0, 500, 20]},
    {"kind": 8, "screenNumber": 1, "buttonName": "Go", "rect": [510, 0, 580, 40]},
    {"kind": 9, "screenNumber": 1, "rect": [590, 0, 700, 30]},
    {"kind": 10, "screenNumber": 1, "rect": [0, 100, 200, 220]},
    {"kind": 10, "screenNumber": 1, "oemCode": 400, "rect": [210, 100, 300, 110]},
    {"kind": 11, "screenNumber": 1, "rect": [310, 100, 500, 250]}]})";

QImage paintedOver(PreviewItem& preview, const QColor& background) {
    const QSize size = preview.boundingRect().size().toSize();
    QImage image(size, QImage::Format_ARGB32);
    image.fill(background);
    QPainter painter(&image);
    preview.paint(&painter, nullptr, nullptr);
    return image;
}

} // namespace

class CoveredLayers : public FrameFixture {
protected:
    // The area painted with no preview, then each preview over it on its own, with the painter
    // saved and restored around it; `expected` previews lie in the area.
    static QImage layerByLayer(DesignScene& scene, const QSize& size, qsizetype expected) {
        std::vector<PreviewIndex::Shown> layers;
        scene.previewIndex().collect(QRectF(QPointF(0, 0), QSizeF(size)), layers);
        EXPECT_EQ(qsizetype(layers.size()), expected);
        for (const PreviewIndex::Shown& layer : layers)
            layer.preview->setVisible(false);
        QImage image = scene.renderArea(size);
        QPainter painter(&image);
        for (const PreviewIndex::Shown& layer : layers) {
            layer.preview->setVisible(true);
            painter.save();
            painter.translate(layer.rect.topLeft());
            layer.item->paint(&painter, nullptr, nullptr);
            painter.restore();
        }
        return image;
    }
    void open(const QByteArray& json) {
        ASSERT_TRUE(doc().openDocument(writeSet(QStringLiteral("set"), json)));
    }
    PreviewItem& previewAt(std::size_t index) {
        return *dynamic_cast<PreviewItem*>(previewOf(controls().at(index)));
    }
};

// What lies below must not show through anywhere, whatever the background.
TEST_F(CoveredLayers, EachKindThatPaintsItsWholeAreaSetsEveryPixel) {
    open(everyKind);
    std::set<qint32> claiming;
    for (std::size_t i = 0; i < controls().size(); ++i) {
        PreviewItem& preview = previewAt(i);
        if (!preview.paintsWholeArea())
            continue;
        claiming.insert(controls().at(i).kind);
        EXPECT_EQ(paintedOver(preview, Qt::magenta), paintedOver(preview, Qt::green))
            << "control " << i << " of kind " << controls().at(i).kind;
    }
    EXPECT_EQ(claiming,
              (std::set<qint32>{ControlKind::Dro, ControlKind::Button, ControlKind::MdiLine,
                                ControlKind::GcodeList, ControlKind::Toolpath}));
}

// A label under a DRO and an MDI line under a button are left out; a DRO only partly under a
// button, and an LED and a label above opaque controls, are painted. The picture is the one
// every layer painted in order gives.
TEST_F(CoveredLayers, AScreenLooksTheSameWithTheCoveredLayersLeftOut) {
    open(R"({"controls": [
        {"kind": 7, "screenNumber": 1, "labelText": "Hidden", "rect": [10, 10, 110, 30]},
        {"kind": 1, "screenNumber": 1, "rect": [0, 0, 200, 50]},
        {"kind": 6, "screenNumber": 1, "rect": [20, 20, 40, 40]},
        {"kind": 9, "screenNumber": 1, "rect": [300, 10, 380, 30]},
        {"kind": 1, "screenNumber": 1, "rect": [250, 40, 450, 70]},
        {"kind": 4, "screenNumber": 1, "buttonName": "On top", "rect": [290, 0, 400, 60]},
        {"kind": 7, "screenNumber": 1, "labelText": "Shows", "rect": [300, 5, 380, 25]}]})");
    DesignScene& scene = frame.designScene();
    const QSize size(500, 100);
    const QImage culled = scene.renderArea(size);
    EXPECT_EQ(scene.previewsLeftOutOfLastPaint(), 2u);

    EXPECT_EQ(culled, layerByLayer(scene, size, 7));
}

// Each preview leaves the painter as it found it: the scene paints one after another without
// saving the painter around each, as every kind painted on its own does.
TEST_F(CoveredLayers, EachPreviewLeavesThePainterAsItFoundIt) {
    open(everyKind);
    DesignScene& scene = frame.designScene();
    const QSize size(720, 260);
    const QImage together = scene.renderArea(size);
    // Twelve: the DRO whose rectangle is upside down has no area and is met by no search.
    EXPECT_EQ(together, layerByLayer(scene, size, 12));
}

// At a zoom that is not a whole number a cover's edge pixels are not exactly its rectangle's:
// every layer is painted.
TEST_F(CoveredLayers, NothingIsLeftOutAtAFractionalZoom) {
    open(R"({"controls": [
        {"kind": 7, "screenNumber": 1, "labelText": "Hidden", "rect": [10, 10, 110, 30]},
        {"kind": 1, "screenNumber": 1, "rect": [0, 0, 200, 50]}]})");
    DesignScene& scene = frame.designScene();
    scene.renderArea(QSize(300, 100));
    EXPECT_EQ(scene.previewsLeftOutOfLastPaint(), 1u);
    QImage image(QSize(450, 150), QImage::Format_RGB32);
    QPainter painter(&image);
    scene.render(&painter, QRectF(0, 0, 450, 150), QRectF(0, 0, 300, 100));
    EXPECT_EQ(scene.previewsLeftOutOfLastPaint(), 0u);
}

// What the window shows after each edit, repainted only where the edit asked, is what a whole
// fresh paint shows: the scene paints its previews itself, so no part of an edit may be left
// unpainted. The window is read back from the screen, not painted again.
TEST_F(CoveredLayers, EditsLeaveNoStalePixelsOnTheSurface) {
    open(everyKind);
    DesignView& shown = view();
    const auto onScreen = [&] {
        QCoreApplication::processEvents();
        const QPoint at = shown.viewport()->mapTo(shown.window(), QPoint(0, 0));
        return shown.screen()
            ->grabWindow(shown.window()->winId(), at.x(), at.y(), shown.viewport()->width(),
                         shown.viewport()->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    const auto freshPaint = [&] {
        return shown.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    // The window may show less of the view than the view holds: the part it shows is compared.
    const QRect compared(QPoint(0, 0), onScreen().size());
    ASSERT_GT(compared.width(), 700);
    ASSERT_GT(compared.height(), 300);
    struct Edit {
        const char* what;
        std::function<void()> apply;
    };
    const Edit edits[] = {
        {"a move",
         [&] { change(control(7), [](ControlRecord& r) {
                   r.rect = {600, 300, 680, 320};
               }); }},
        {"a new caption",
         [&] { change(control(3), [](ControlRecord& r) { r.buttonName = "Stop"; }); }},
        {"a move under another",
         [&] { change(control(6), [](ControlRecord& r) {
                   r.rect = {20, 110, 40, 130};
               }); }},
        {"a removal", [&] { controls().removeControls(QStringLiteral("x"), {idOf(control(0))}); }},
        {"an undo", [&] { controls().undoStack().undo(); }},
        {"the screen's frame shown", [&] { frame.designScene().setShowsScreenFrame(true); }},
        {"the grid shown", [&] { frame.designScene().setGrid(20, true); }},
        {"a new stacking order",
         [&] {
             std::vector<ControlId> order;
             for (std::size_t i = controls().size(); i-- > 0;)
                 order.push_back(controls().idAt(i));
             controls().reorderControls(QStringLiteral("order"), order);
         }},
    };
    for (const Edit& edit : edits) {
        edit.apply();
        EXPECT_EQ(onScreen(), freshPaint().copy(compared)) << edit.what;
    }
}

// Texts too large for their controls spill nothing over the controls' edges, whether a kind is
// painted with the painter saved and clipped or, as labels, DROs and MDI lines are, without.
TEST_F(CoveredLayers, TextsTooLargeForTheirControlsStayInside) {
    open(R"({"controls": [
        {"kind": 7, "screenNumber": 1, "labelText": "Feed rate override, far too long",
         "rect": [0, 0, 60, 14]},
        {"kind": 7, "screenNumber": 1, "labelText": "Wide", "rect": [0, 20, 9, 90]},
        {"kind": 1, "screenNumber": 1, "rect": [0, 100, 40, 112]},
        {"kind": 1, "screenNumber": 1, "droFormat": "%s and a long tail", "rect": [0, 120, 30, 160]},
        {"kind": 6, "screenNumber": 1, "rect": [0, 170, 50, 190]},
        {"kind": 6, "screenNumber": 1, "rect": [0, 200, 3, 203]}]})");
    constexpr int margin = 20;
    const auto paintOnMargin = [](PreviewItem& preview, bool clipped) {
        const QSize size = preview.boundingRect().size().toSize();
        QImage image(size + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        painter.translate(margin, margin);
        if (clipped)
            painter.setClipRect(QRect(QPoint(0, 0), size));
        preview.paint(&painter, nullptr, nullptr);
        return image;
    };
    for (std::size_t i = 0; i < controls().size(); ++i) {
        PreviewItem& preview = previewAt(i);
        EXPECT_EQ(paintOnMargin(preview, false), paintOnMargin(preview, true)) << "control " << i;
    }
}

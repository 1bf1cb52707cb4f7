#pragma once

#include "ControlEdit.h"
#include "PreviewHandle.h"
#include "Rect.h"

#include <QGraphicsScene>

#include <memory>
#include <optional>
#include <unordered_map>

namespace ovra {

class PreviewProvider;
class ScreenEditor;
struct ScreenSetContext;

// The design surface in design pixels, shown at any view scale: the screen background below
// the previews and the selection frames above them. Owns the previews, keyed by control id,
// and keeps them in step with the document's signals. Previews exist only for the screen shown
// and the persistent controls, so a set costs what its shown screen costs. Renders without a
// window, for the tool too.
class DesignScene : public QGraphicsScene {
    Q_OBJECT
public:
    DesignScene(ScreenEditor& editor, const ScreenSetContext& context, QObject* parent = nullptr);
    ~DesignScene() override;

    // Makes the previews; without one the scene draws only the background and the frames.
    void setPreviewProvider(PreviewProvider* provider);
    PreviewHandle* previewOf(ControlId control) const;
    // Fresh previews for the shown controls, by their kind, with what the records store.
    void rebuildPreviews();
    // Makes the previews of the editor's current screen when another screen is shown; the old
    // screen's previews go all at once.
    void applyPageVisibility();
    // The screen whose previews the scene holds, beside the persistent ones.
    qint32 shownScreen() const { return screenShown; }
    // Raises the current screen's previews from the last control to the first, so the first
    // ends on top; the persistent ones keep their place. "Bitmaps to top" ends with this.
    void raiseCurrentScreenFirstOnTop();
    // The control placed from the palette under this id draws as placement makes it: with the
    // border some kinds get, and with the preview's own defaults rather than stored values.
    void markPlaced(ControlId control, bool withBorder) { placed[control] = withBorder; }

    // The controller's screen, from the origin: drawn as a frame with a darker outside when
    // shown, so controls the controller will not show are visible as such.
    void setScreenFrame(const QSize& size);
    const QSize& screenFrame() const { return frame; }
    void setShowsScreenFrame(bool shows);
    // Lines every `spacing` design pixels, drawn when shown and at least 4 view pixels apart.
    void setGrid(int spacing, bool shown);
    // What the surface shows beyond the controller's screen.
    static QColor outsideColour(const QColor& background) { return background.darker(135).toRgb(); }

    // The guide lines a drag touches, drawn thin across the surface; none when idle.
    void setGuides(std::optional<qint64> x, std::optional<qint64> y);
    std::pair<std::optional<qint64>, std::optional<qint64>> guideLines() const {
        return {guideX, guideY};
    }

    // The rectangle of a drag under way, drawn dotted above everything; none when idle.
    void setDragFeedback(const std::optional<Rect>& rect);
    const std::optional<Rect>& dragFeedback() const { return feedback; }

    // Draws the area (0, 0, size) into an image as the surface shows it.
    QImage renderArea(const QSize& size);

    // At least the screen frame from the origin, grown to hold every control shown but never
    // past `sceneLimit`, so that an absurd rectangle cannot make the surface absurd.
    void fitToControls();
    static constexpr int sceneLimit = 32767;

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    void updateOutline(const Rect& rect);
    void drawPadlocks(QPainter& painter, const QRectF& exposed) const;
    void drawSelectionFrames(QPainter& painter, const QRectF& exposed, qreal handleSize) const;
    void drawGrid(QPainter& painter, const QRectF& rect, const QColor& background) const;
    // Scene units per pixel of the view showing the least detail.
    qreal coarsestViewPixel() const;
    bool belongsToShownScreen(const ControlRecord& record) const {
        return record.screenNumber == screenShown || record.screenNumber == 0;
    }
    bool createPreview(ControlId control);
    void createShownPreviews();
    // Every preview at once: the scene drops its items whole rather than one by one.
    void dropPreviews();
    void followInserted(const std::vector<ControlId>& ids);
    void followRemoving(const std::vector<ControlId>& ids);
    void followChanged(const std::vector<ControlId>& ids);
    // Later controls draw over earlier ones, as in the file.
    void restack();
    // The list order, then the raise of "Bitmaps to top" that no later step has undone.
    void restackShown();

    ScreenEditor& editor;
    const ScreenSetContext& context;
    PreviewProvider* provider = nullptr;
    std::unordered_map<ControlId, std::unique_ptr<PreviewHandle>> previews;
    std::unordered_map<ControlId, bool> placed;
    // The controls raised by "Bitmaps to top", in the order raised, until the next restack.
    std::vector<ControlId> raisedFirstOnTop;
    qint32 screenShown = 1;
    // Set when a step removed so many previews that all went: the rest come back as it ends.
    bool remakeAfterStep = false;
    static constexpr std::ptrdiff_t bulkRemoval = 256;
    std::optional<Rect> feedback;
    QSize frame{1024, 768};
    bool showsFrame = false;
    int gridSpacing = 10;
    bool showsGrid = false;
    std::optional<qint64> guideX;
    std::optional<qint64> guideY;
};

} // namespace ovra

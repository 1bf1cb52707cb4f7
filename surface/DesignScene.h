#pragma once

#include "ControlEdit.h"
#include "CoveredPreviews.h"
#include "PreviewHandle.h"
#include "PreviewIndex.h"
#include "Rect.h"
#include "ShownPreviews.h"

#include <QGraphicsScene>
#include <QRegion>

#include <optional>
#include <unordered_set>
#include <vector>

namespace ovra {

class PreviewProvider;
class ScreenEditor;
struct ScreenSetContext;

// The design surface in design pixels, shown at any view scale: the screen background below
// the previews and the selection frames, padlocks, guides and drag feedback above them. The
// previews themselves are kept by `ShownPreviews`. Renders without a window, for the tool too.
class DesignScene : public QGraphicsScene {
    Q_OBJECT
public:
    DesignScene(ScreenEditor& editor, const ScreenSetContext& context, QObject* parent = nullptr);

    // Where the previews lie and how they stack; the previews tell it themselves.
    PreviewIndex& previewIndex() { return previewPlaces; }
    // Makes the previews; without one the scene draws only the background and the frames.
    void setPreviewProvider(PreviewProvider* provider) { shown.setProvider(provider); }
    PreviewHandle* previewOf(ControlId control) const { return shown.previewOf(control); }
    // Fresh previews for the shown controls, as after the set's texts are read anew.
    void rebuildPreviews() { shown.rebuild(); }
    // The screen whose previews the scene holds, beside the persistent ones.
    qint32 shownScreen() const { return shown.shownScreen(); }
    // Makes the previews of the editor's current screen when another screen is shown.
    void applyPageVisibility() { shown.followCurrentScreen(); }
    // "Bitmaps to top" ends with this: the current screen's first control ends on top.
    void raiseCurrentScreenFirstOnTop() { shown.raiseCurrentScreenFirstOnTop(); }
    void markPlaced(ControlId control, bool withBorder) { shown.markPlaced(control, withBorder); }
    // While the set runs: repaints the controls whose machine values changed, and only those.
    void followMachine() { shown.followMachine(); }
    // Padlocks and selection frames are the designer's; a running set shows neither.
    void setShowsEditingMarks(bool shows);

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

    // Repaints the areas of controls with their frames and handles; many at once repaint the
    // rectangle around them all.
    void updateControlAreas(const std::vector<Rect>& areas);
    // Repaints all that each view shows of the scene.
    void repaintEverything();

    // How many previews the last paint left out as wholly covered.
    std::size_t previewsLeftOutOfLastPaint() const { return covered.lastLeftOut(); }
    // Tells a design scene the region a view repaints, in the view's pixels, for as long as
    // the view paints: previews outside it are not painted. A paint that is not a view's
    // paints the whole area asked.
    class PaintRegionScope {
    public:
        PaintRegionScope(QGraphicsScene* scene, const QRegion& region);
        ~PaintRegionScope();
        PaintRegionScope(const PaintRegionScope&) = delete;
        PaintRegionScope& operator=(const PaintRegionScope&) = delete;

    private:
        DesignScene* told;
        QRegion region;
    };

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    void updateOutline(const Rect& rect);
    void noteReachedEdge(const std::vector<Rect>& areas);
    // The frames of controls that joined or left the selection.
    void followSelection();
    void updateGuide(std::optional<qint64> x, std::optional<qint64> y);
    void drawPadlocks(QPainter& painter, const QRectF& exposed) const;
    void drawScreenBackground(QPainter& painter, const QRectF& rect);
    void drawPreviews(QPainter& painter, const std::vector<PreviewIndex::Shown>& here) const;
    void drawSelectionFrames(QPainter& painter, const QRectF& exposed, qreal handleSize) const;
    void drawGrid(QPainter& painter, const QRectF& rect, const QColor& background) const;
    // Scene units per pixel of the view showing the least detail.
    qreal coarsestViewPixel() const;
    ScreenEditor& editor;
    const ScreenSetContext& context;
    // Before the previews, which leave it as they go.
    PreviewIndex previewPlaces;
    // Declared after the editor it reads; previews go before the scene's own members do.
    ShownPreviews shown;
    // The previews met by the area being painted, kept for the next paint's search.
    std::vector<PreviewIndex::Shown> inPaint;
    std::optional<Rect> feedback;
    QSize frame{1024, 768};
    bool showsFrame = false;
    bool showsEditingMarks = true;
    int gridSpacing = 10;
    bool showsGrid = false;
    std::optional<qint64> guideX;
    std::optional<qint64> guideY;
    // The selection as its frames were last drawn.
    std::unordered_set<ControlId> framed;
    // An edit's areas reached the scene's right or bottom edge: the scene is sized again.
    bool edgeReached = false;
    const QRegion* paintRegion = nullptr;
    // Beyond this many areas, one rectangle around them repaints for less.
    static constexpr std::size_t separateAreas = 64;
    // Marked while the background is drawn, cleared when the foreground is: one paint.
    CoveredPreviews covered;
};

} // namespace ovra

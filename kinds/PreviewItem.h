#pragma once

#include "BitmapLoader.h"
#include "PreviewHandle.h"
#include "PreviewIndex.h"

#include <QGraphicsItem>

namespace ovra {

class ControlRecord;
class PreviewEnvironment;

// Base of every control preview, on its record's rectangle. Subclasses paint the client area,
// which is the rectangle less the window border that palette placement gives some kinds.
// A preview is not an item of Qt's scene, which neither paints it nor gives it the mouse: it
// tells the surface's index where it lies and asks the surface to repaint its rectangle, and
// the scene paints the previews itself. QGraphicsItem gives it a place, a stacking value and
// the painting call the scene makes.
class PreviewItem : public QGraphicsItem, public PreviewHandle {
public:
    PreviewItem(const ControlRecord& owner, PreviewEnvironment& environment, bool withBorder);
    ~PreviewItem() override;
    PreviewItem(const PreviewItem&) = delete;
    PreviewItem& operator=(const PreviewItem&) = delete;

    // Shown on the surface of `index` from now on, until the preview goes.
    void placeIn(PreviewIndex& index);

    const ControlRecord& owner;

    // PreviewHandle
    void moveTo(const Rect& rect) override;
    // Through here, not QGraphicsItem's own, which the index would not hear of.
    void setVisible(bool visible) override;
    bool isVisible() const override { return QGraphicsItem::isVisible(); }
    void raiseToTop() override;
    void setText(const QByteArray&) override {}
    void invalidate() override { repaint(); }
    void followMachine() override;
    bool paintsWholeArea() const override { return !size.isEmpty() && clientIsOpaque(); }
    void setCoveredForPaint(bool covered) override { coveredForPaint = covered; }

    QRect clientRect() const;
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    // Asks the scene to repaint the preview's rectangle. Setters of what a preview shows leave
    // that to whoever calls them: the surface invalidates each preview it gives new properties,
    // and repaints whole screens of new previews at once.
    void repaint();
    virtual void paintClient(QPainter& painter, const QRect& client) = 0;
    // What the control shows of the running machine, as a number that changes whenever its
    // picture does; kinds that show nothing of the machine keep 0.
    virtual quint64 liveKey() const { return 0; }
    // True for a kind that fills its client area with opaque colour before anything else;
    // each kind that says so is checked pixel by pixel over two backgrounds.
    virtual bool clientIsOpaque() const { return false; }
    // True for a kind that paints inside its client area alone, its texts with drawText into
    // that area, which clips what would spill over, and that sets every pen and font it uses:
    // it is painted without saving the painter and clipping it, which cost a label a third of
    // its paint. Each kind that says so is checked against its paint with the painter saved.
    virtual bool paintsOnlyInsideClient() const { return false; }
    // Record texts are code-page bytes; previews show them decoded.
    QString decoded(const QByteArray& bytes) const;
    // An image file named relative to the screen set's Bitmaps folder, read once and shared.
    LoadedBitmap loadBitmapFile(const QString& name) const;

    PreviewEnvironment& environment;

private:
    QRectF rectOnSurface() const { return QRectF(pos(), QSizeF(size)); }
    void drawBorder(QPainter& painter) const;

    PreviewIndex* index = nullptr;
    PreviewIndex::Slot slot = 0;
    bool withBorder;
    quint64 shownLiveKey = 0;
    bool coveredForPaint = false;
    QSize size;
};

} // namespace ovra

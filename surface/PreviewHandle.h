#pragma once

#include "Rect.h"

#include <QByteArray>

namespace ovra {

// What a record needs of its preview, whatever draws it: the role a window handle plays on
// the controller's platform. Kind-specific calls are made by code that knows the concrete class.
class PreviewHandle {
public:
    virtual ~PreviewHandle() = default;
    virtual void moveTo(const Rect& rect) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;
    virtual void raiseToTop() = 0;
    virtual void setText(const QByteArray& text) = 0;
    virtual void invalidate() = 0;
    // While the set runs: repaints when what it shows of the machine has changed, else nothing.
    virtual void followMachine() {}
    // True when painting sets every pixel of the rectangle whatever lies below, so that a
    // preview wholly under it need not be painted.
    virtual bool paintsWholeArea() const { return false; }
    // Set for one paint when a preview above covers this one wholly: it then paints nothing.
    virtual void setCoveredForPaint(bool) {}
};

} // namespace ovra

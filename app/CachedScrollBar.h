#pragma once

#include "KeptStylePicture.h"

#include <QScrollBar>

namespace ovra {

// A scroll bar that keeps what the style paints for it in a picture while it is at rest: not
// under the pointer and not pressed. Any change of its range, value or look paints it anew; a
// bar in use paints as Qt's own, showing what is hovered or pressed.
class CachedScrollBar : public QScrollBar {
    Q_OBJECT
public:
    using QScrollBar::QScrollBar;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool atRest() const;

    KeptStylePicture bar;
};

} // namespace ovra

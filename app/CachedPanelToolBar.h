#pragma once

#include "KeptStylePicture.h"

#include <QToolBar>

namespace ovra {

// A tool bar that keeps what the style paints for it, its panel and handle, in a picture and
// paints that picture again for as long as nothing the style is told has changed. The buttons
// on the bar are widgets of their own and paint as before.
class CachedPanelToolBar : public QToolBar {
    Q_OBJECT
public:
    using QToolBar::QToolBar;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool paintsOnlyThePanel() const;

    KeptStylePicture panel;
};

} // namespace ovra

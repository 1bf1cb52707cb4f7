// The trial's tool bar paints what Qt's own tool bar paints, in the window, while the style is
// asked for its panel only when something it is told has changed.
#include "CachedPanelToolBar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMainWindow>
#include <QProxyStyle>
#include <QScreen>

#include <functional>

using namespace ovra;

namespace {

// Counts the tool bar panels the style paints.
class PanelCounter : public QProxyStyle {
public:
    PanelCounter() : QProxyStyle(QApplication::style()->name()) {}
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_ToolBar)
            ++panels;
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    mutable int panels = 0;
};

// A main window with one bar of a label and two actions, as a window shows it.
struct BarWindow {
    explicit BarWindow(QToolBar* made) : bar(made) {
        bar->setParent(&window);
        bar->addWidget(new QLabel(QStringLiteral("Screen"), bar));
        bar->addAction(QStringLiteral("End"));
        bar->addAction(QStringLiteral("Next"));
        window.addToolBar(bar);
        window.setCentralWidget(new QLabel(QStringLiteral("surface"), &window));
        window.resize(400, 200);
        // Away from the pointer, which is put in the screen's corner: a bar under it paints
        // as hovered.
        QCursor::setPos(QPoint(0, 0));
        window.move(200, 200);
        window.show();
    }
    // The bar as it is on the screen, read back from the window.
    QImage onScreen() {
        const QPoint at = bar->mapTo(&window, QPoint(0, 0));
        return window.screen()
            ->grabWindow(window.winId(), at.x(), at.y(), bar->width(), bar->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    QMainWindow window;
    QToolBar* bar;
};

} // namespace

TEST(CachedPanelToolBar, PaintsAsQtsOwnBarAndAsksTheStyleOnlyAfterAChange) {
    PanelCounter style;
    BarWindow plain(new QToolBar);
    BarWindow cached(new CachedPanelToolBar);
    cached.bar->setStyle(&style);
    struct Change {
        const char* what;
        std::function<void(BarWindow&)> apply;
        bool asksTheStyle;
    };
    const Change changes[] = {
        {"the first paint", [](BarWindow&) {}, true},
        {"a repaint of nothing new", [](BarWindow& w) { w.bar->update(); }, false},
        {"the window hidden and shown",
         [](BarWindow& w) {
             w.window.hide();
             w.window.show();
         },
         false},
        {"a wider window", [](BarWindow& w) { w.window.resize(520, 200); }, true},
        {"a new palette",
         [](BarWindow& w) {
             QPalette palette = w.bar->palette();
             palette.setColor(QPalette::Window, QColor(200, 180, 120));
             w.bar->setPalette(palette);
         },
         true},
        {"the bar fixed in place", [](BarWindow& w) { w.bar->setMovable(false); }, true},
        {"the bar on the left",
         [](BarWindow& w) { w.window.addToolBar(Qt::LeftToolBarArea, w.bar); }, true},
        {"right to left", [](BarWindow& w) { w.bar->setLayoutDirection(Qt::RightToLeft); }, true},
    };
    for (const Change& change : changes) {
        const int before = style.panels;
        change.apply(plain);
        change.apply(cached);
        // Both windows lay out and paint what changed.
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
        const QImage expected = plain.onScreen();
        const QImage shown = cached.onScreen();
        EXPECT_EQ(shown, expected) << change.what;
        EXPECT_EQ(style.panels > before, change.asksTheStyle) << change.what;
    }
}

// The trial's tool bar and the readout table's scroll bar paint what Qt's own bars paint, in the
// window, while the style is asked to paint them only when something it is told has changed or
// the bar is in use.
#include "CachedPanelToolBar.h"
#include "CachedScrollBar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMainWindow>
#include <QProxyStyle>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace ovra;

namespace {

// Counts the tool bars and scroll bars the style paints.
class BarCounter : public QProxyStyle {
public:
    BarCounter() : QProxyStyle(QApplication::style()->name()) {}
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        bars += element == CE_ToolBar ? 1 : 0;
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        bars += control == CC_ScrollBar ? 1 : 0;
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
    mutable int bars = 0;
};

// A window showing one bar, away from the pointer, which is put in the screen's corner: a bar
// under it paints as hovered.
template <typename Window, typename Bar> struct Shown {
    Shown(Bar* made, const QSize& size) : bar(made) {
        window.resize(size);
        QCursor::setPos(QPoint(0, 0));
        window.move(200, 200);
    }
    // The bar as it is on the screen, read back from the window.
    QImage onScreen() {
        const QPoint at = bar->mapTo(&window, QPoint(0, 0));
        return window.screen()
            ->grabWindow(window.winId(), at.x(), at.y(), bar->width(), bar->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    Window window;
    Bar* bar;
};

using ToolBarWindow = Shown<QMainWindow, QToolBar>;
using ScrollBarWindow = Shown<QWidget, QScrollBar>;

// A tool bar of a label and two actions at the top of a main window.
std::unique_ptr<ToolBarWindow> toolBarWindow(QToolBar* bar) {
    auto shown = std::make_unique<ToolBarWindow>(bar, QSize(400, 200));
    bar->addWidget(new QLabel(QStringLiteral("Screen"), bar));
    bar->addAction(QStringLiteral("End"));
    bar->addAction(QStringLiteral("Next"));
    shown->window.addToolBar(bar);
    shown->window.setCentralWidget(new QLabel(QStringLiteral("surface"), &shown->window));
    shown->window.show();
    return shown;
}

// A vertical scroll bar over a range of 100 that fills its window.
std::unique_ptr<ScrollBarWindow> scrollBarWindow(QScrollBar* bar) {
    auto shown = std::make_unique<ScrollBarWindow>(bar, QSize(40, 240));
    (new QVBoxLayout(&shown->window))->addWidget(bar);
    bar->setRange(0, 100);
    bar->setPageStep(10);
    shown->window.show();
    return shown;
}

template <typename Window> struct Change {
    const char* what;
    std::function<void(Window&)> apply;
    bool asksTheStyle;
};

// Applies each change to Qt's bar and to ours, which the style counts, and compares them.
template <typename Window>
void expectQtsPaint(Window& plain, Window& kept, const std::vector<Change<Window>>& changes) {
    BarCounter style;
    kept.bar->setStyle(&style);
    for (const Change<Window>& change : changes) {
        const int before = style.bars;
        change.apply(plain);
        change.apply(kept);
        // Both windows lay out and paint what changed.
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
        EXPECT_EQ(kept.onScreen(), plain.onScreen()) << change.what;
        EXPECT_EQ(style.bars > before, change.asksTheStyle) << change.what;
    }
    kept.bar->setStyle(nullptr);
}

template <typename Window> void repaint(Window& w) {
    w.bar->update();
}
template <typename Window> void hideAndShow(Window& w) {
    w.window.hide();
    w.window.show();
}
template <typename Window> void newPalette(Window& w) {
    QPalette palette = w.bar->palette();
    palette.setColor(QPalette::Window, QColor(200, 180, 120));
    palette.setColor(QPalette::Button, QColor(120, 180, 200));
    w.bar->setPalette(palette);
}

} // namespace

TEST(KeptStylePicture, TheToolBarPaintsAsQtsOwn) {
    const auto plain = toolBarWindow(new QToolBar);
    const auto kept = toolBarWindow(new CachedPanelToolBar);
    using W = ToolBarWindow;
    expectQtsPaint<W>(
        *plain, *kept,
        {{"the first paint", [](W&) {}, true},
         {"a repaint of nothing new", repaint<W>, false},
         {"the window hidden and shown", hideAndShow<W>, false},
         {"a wider window", [](W& w) { w.window.resize(520, 200); }, true},
         {"a new palette", newPalette<W>, true},
         // The bar's buttons no longer fit: Qt paints it, as it may open over the window.
         {"too narrow for its buttons", [](W& w) { w.window.resize(90, 200); }, true},
         {"a repaint while too narrow", repaint<W>, true},
         // As wide as before: the picture of that look is still right.
         {"wide again", [](W& w) { w.window.resize(520, 200); }, false},
         {"the bar fixed in place", [](W& w) { w.bar->setMovable(false); }, true},
         {"the bar on the left", [](W& w) { w.window.addToolBar(Qt::LeftToolBarArea, w.bar); },
          true},
         {"right to left", [](W& w) { w.bar->setLayoutDirection(Qt::RightToLeft); }, true}});
}

TEST(KeptStylePicture, TheScrollBarPaintsAsQtsOwn) {
    const auto plain = scrollBarWindow(new QScrollBar(Qt::Vertical));
    const auto kept = scrollBarWindow(new CachedScrollBar(Qt::Vertical));
    using W = ScrollBarWindow;
    // Below the handle, in the bar's own pixels.
    const auto pageArea = [](W& w) { return QPoint(w.bar->width() / 2, w.bar->height() - 40); };
    expectQtsPaint<W>(
        *plain, *kept,
        {{"the first paint", [](W&) {}, true},
         {"a repaint of nothing new", repaint<W>, false},
         {"the window hidden and shown", hideAndShow<W>, false},
         {"another value", [](W& w) { w.bar->setValue(40); }, true},
         {"a longer range", [](W& w) { w.bar->setMaximum(1000); }, true},
         {"a taller bar", [](W& w) { w.window.resize(40, 300); }, true},
         {"a new palette", newPalette<W>, true},
         // Held down, the bar shows what is pressed: Qt paints it.
         {"a page area held down",
          [pageArea](W& w) { QTest::mousePress(w.bar, Qt::LeftButton, {}, pageArea(w)); }, true},
         {"let go",
          [pageArea](W& w) {
              QTest::mouseRelease(w.bar, Qt::LeftButton, {}, pageArea(w));
              QCursor::setPos(QPoint(0, 0));
          },
          true}});
    EXPECT_EQ(kept->bar->value(), plain->bar->value());
}

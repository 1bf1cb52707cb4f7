#pragma once

#include <QUrl>
#include <QWidget>

class QSettings;
class QTextBrowser;

namespace ovra {

// The user manual in a window of our own: the local HTML page with its pictures, links that
// move within it, and back, forward and contents as on any help browser. It opens where and as
// large as the reader last left it.
class ManualWindow : public QWidget {
    Q_OBJECT
public:
    explicit ManualWindow(QSettings& settings, QWidget* parent = nullptr);
    ~ManualWindow() override;

    // Shows the window with the page at the URL's anchor, or at its start without one.
    void showPage(const QUrl& page);
    QTextBrowser& browser() { return *text; }
    // The anchor the page shows, as the browser's address has it; empty at the start.
    QString shownAnchor() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void addNavigation();
    void goToContents();
    void rememberGeometry();

    QSettings& settings;
    QTextBrowser* text;
};

} // namespace ovra

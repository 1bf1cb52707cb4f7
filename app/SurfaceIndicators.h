#pragma once

#include <QObject>

class QLabel;
class QStatusBar;

namespace ovra {

class ScreenEditor;

// The status-bar panes that tell which screen is being designed and where the one selected
// control sits. They live apart from the window title, which opening and saving rewrite.
class SurfaceIndicators : public QObject {
    Q_OBJECT
public:
    SurfaceIndicators(QStatusBar& statusBar, QObject* parent);

    void refresh(const ScreenEditor& editor);
    QString screenText() const;
    QString selectionText() const;
    void showZoom(qreal zoom);
    QString zoomText() const;

    static QString screenTextFor(qint32 screen);

private:
    QLabel* screenLabel;
    QLabel* selectionLabel;
    QLabel* zoomLabel;
};

} // namespace ovra

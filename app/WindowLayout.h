#pragma once

class QMainWindow;
class QSettings;

namespace ovra {

// Where the docks and tool bars were, and the window's own size and place, kept in the
// settings from one run to the next.
class WindowLayout {
public:
    WindowLayout(QSettings& settings, QMainWindow& window) : settings(settings), window(window) {}

    void restore();
    void save();

private:
    QSettings& settings;
    QMainWindow& window;
};

} // namespace ovra

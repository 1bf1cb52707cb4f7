#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace ovra {

// Shows the wait cursor while a long step runs: loading a large set with its images, or saving.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace ovra

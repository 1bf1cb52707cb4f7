#pragma once

#include <QString>

class QSettings;
class QWidget;

namespace ovra {

class DialogRunner;

// Picks an image file under a Bitmaps folder and turns it into the name a record stores,
// remembering the last file chosen in "Preferences"/"BMPPath".
class BitmapBrowser {
public:
    BitmapBrowser(QSettings& settings, DialogRunner& runner);

    // Runs the file dialog for `owner`; true when a file was chosen, whether or not it lay
    // under a Bitmaps folder (then `target` becomes empty after the stop message).
    bool browse(QWidget* owner, QString& target);

    static QString defaultStartPath();
    QString startPath() const;

private:
    QSettings& settings;
    DialogRunner& runner;
};

} // namespace ovra

#pragma once

#include <QCoreApplication>

#include <QString>

class QSettings;
class QWidget;

namespace ovra {

class DialogRunner;
struct ScreenSetContext;

// Picks an image file for a control and turns it into the name a record stores: the path
// below the set's own Bitmaps folder, where the controller looks. A file from elsewhere is
// copied there when the user agrees. The last file chosen is remembered in
// "Preferences"/"BMPPath".
class BitmapBrowser {
    Q_DECLARE_TR_FUNCTIONS(ovra::BitmapBrowser)

public:
    BitmapBrowser(QSettings& settings, DialogRunner& runner, const ScreenSetContext& context);

    // Runs the file dialog for `owner`; true when `target` now names a file in the set's
    // Bitmaps folder. Cancelling, declining the copy or an untitled set leave it unchanged.
    bool browse(QWidget* owner, QString& target);

    static QString defaultStartPath();
    QString startPath() const;
    // The set's Bitmaps folder as it exists on disk (any letter case), or where it would go.
    QString bitmapsFolder() const;

private:
    bool offerCopy(QWidget* owner, const QString& chosen, QString& copied);
    bool nameStorable(QWidget* owner, const QString& name);
    void warn(QWidget* owner, const QString& text);

    QSettings& settings;
    DialogRunner& runner;
    const ScreenSetContext& context;
};

} // namespace ovra

#pragma once

#include "UiLanguage.h"

#include <QMenu>

class QSettings;

namespace ovra {

class DialogRunner;

// 视图 > 语言: the language of the interface, remembered in the settings. The windows are
// built in one language, so the choice takes effect at the next start, as the menu says.
class LanguageMenu : public QMenu {
    Q_OBJECT
public:
    LanguageMenu(QSettings& settings, DialogRunner& runner, QWidget* parent = nullptr);

    void showCurrent(UiLanguage::Language language);
    QAction* actionFor(UiLanguage::Language language) const;

private:
    void choose(UiLanguage::Language language);

    QSettings& settings;
    DialogRunner& runner;
    QAction* chinese;
    QAction* english;
    UiLanguage::Language shown = UiLanguage::Language::Chinese;
};

} // namespace ovra

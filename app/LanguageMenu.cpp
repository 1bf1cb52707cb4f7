#include "LanguageMenu.h"

#include "DialogRunner.h"

#include <QActionGroup>
#include <QSettings>

namespace ovra {

LanguageMenu::LanguageMenu(QSettings& settings, DialogRunner& runner, QWidget* parent)
    : QMenu(tr("语言"), parent), settings(settings), runner(runner) {
    setObjectName(QStringLiteral("languageMenu"));
    auto* group = new QActionGroup(this);
    // Each language is named in itself, so that a user can find their own.
    chinese = addAction(QStringLiteral("中文"));
    english = addAction(QStringLiteral("English"));
    for (QAction* action : {chinese, english}) {
        action->setCheckable(true);
        group->addAction(action);
    }
    chinese->setChecked(true);
    connect(chinese, &QAction::triggered, this, [this] { choose(UiLanguage::Language::Chinese); });
    connect(english, &QAction::triggered, this, [this] { choose(UiLanguage::Language::English); });
}

void LanguageMenu::showCurrent(UiLanguage::Language language) {
    shown = language;
    actionFor(language)->setChecked(true);
}

QAction* LanguageMenu::actionFor(UiLanguage::Language language) const {
    return language == UiLanguage::Language::Chinese ? chinese : english;
}

void LanguageMenu::choose(UiLanguage::Language language) {
    UiLanguage::remember(settings, language);
    if (language != shown)
        runner.inform(parentWidget(), tr("界面语言将在下次启动时更改."),
                      DialogRunner::applicationTitle());
}

} // namespace ovra

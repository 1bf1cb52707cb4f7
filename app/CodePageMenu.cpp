#include "CodePageMenu.h"

#include "WindowsCodePages.h"

#include <QActionGroup>

namespace ovra {

CodePageMenu::CodePageMenu(QWidget* parent)
    : QMenu(tr("编码(&C)"), parent), group(new QActionGroup(this)) {
    setObjectName(QStringLiteral("codePageMenu"));
    // Optional, so that a page from the command line that is not offered can show unchecked.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const WindowsCodePages::Page& page : WindowsCodePages::offered()) {
        QAction* action = addAction(page.caption());
        action->setCheckable(true);
        action->setData(QByteArray(page.name));
        group->addAction(action);
    }
    connect(group, &QActionGroup::triggered, this, [this](QAction* action) {
        action->setChecked(true); // choosing the current page again keeps it
        emit chosen(action->data().toByteArray());
    });
}

QAction* CodePageMenu::actionFor(const QByteArray& name) const {
    for (QAction* action : group->actions()) {
        if (action->data().toByteArray().compare(name, Qt::CaseInsensitive) == 0)
            return action;
    }
    return nullptr;
}

// A page from the command line that is not offered leaves every item unchecked.
void CodePageMenu::showCurrent(const QByteArray& name) {
    if (QAction* action = actionFor(name))
        action->setChecked(true);
    else if (QAction* checked = group->checkedAction())
        checked->setChecked(false);
}

} // namespace ovra

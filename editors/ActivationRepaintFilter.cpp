#include "ActivationRepaintFilter.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>

namespace ovra {

ActivationRepaintFilter::ActivationRepaintFilter(QAbstractItemView& view) : QObject(&view) {}

void ActivationRepaintFilter::installOn(QAbstractItemView& view) {
    auto* filter = new ActivationRepaintFilter(view);
    view.viewport()->installEventFilter(filter);
    for (QHeaderView* header : view.findChildren<QHeaderView*>(Qt::FindDirectChildrenOnly))
        header->viewport()->installEventFilter(filter);
}

bool ActivationRepaintFilter::looksTheSameEitherWay(const QObject& viewport) const {
    const auto* view = qobject_cast<const QAbstractItemView*>(viewport.parent());
    if (!view || !view->palette().isEqual(QPalette::Active, QPalette::Inactive))
        return false;
    const QItemSelectionModel* selection = view->selectionModel();
    return !selection || !selection->hasSelection();
}

// The viewport still takes the event as a widget, and passes it to its children: only the
// view's repaint is left out.
bool ActivationRepaintFilter::eventFilter(QObject* watched, QEvent* event) {
    const bool activation =
        event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate;
    if (!activation || !looksTheSameEitherWay(*watched))
        return false;
    watched->event(event);
    return true;
}

} // namespace ovra

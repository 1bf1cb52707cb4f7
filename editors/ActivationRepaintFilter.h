#pragma once

#include <QObject>

class QAbstractItemView;

namespace ovra {

// Qt repaints an item view whenever its window is activated or deactivated, for the colours of
// its selection. With nothing selected and a palette whose active and inactive colours are the
// same, the view looks the same either way, and this filter lets the event by without the
// repaint: entering and leaving the trial run, which takes the focus from the designer's window
// and gives it back, no longer repaints the designer's lists. Any other case repaints as Qt
// does.
class ActivationRepaintFilter : public QObject {
public:
    // Filters the view's viewport and those of its headers; the filter belongs to the view.
    static void installOn(QAbstractItemView& view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ActivationRepaintFilter(QAbstractItemView& view);
    bool looksTheSameEitherWay(const QObject& viewport) const;
};

} // namespace ovra

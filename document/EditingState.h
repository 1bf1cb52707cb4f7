#pragma once

#include "ControlRecord.h"
#include "Selection.h"

#include <QObject>

#include <vector>

namespace ovra {

class ScreenSetDocument;

// What is being edited besides the document: the selected controls, the screen being designed
// and the controls copied inside the program. Every change is announced once, so that the
// surface, the docks and the frame follow it instead of being told by whoever changed it.
class EditingState : public QObject {
    Q_OBJECT
public:
    // Forgets the document's controls as they go.
    explicit EditingState(ScreenSetDocument& document, QObject* parent = nullptr);

    const Selection& selection() const { return chosen; }
    qint32 currentScreen() const { return screen; }
    const std::vector<ControlRecord>& clipboard() const { return copied; }

    // Changes of the selection while one lives are announced once, when it ends.
    class Batch {
    public:
        explicit Batch(EditingState& state);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        EditingState& state;
    };

    // Changes the selection through `change`, announcing it once when anything changed.
    template <typename Change> void changeSelection(Change change) {
        const Batch batch(*this);
        change(chosen);
    }
    void clearSelection() {
        changeSelection([](Selection& selection) { selection.clear(); });
    }
    // Another screen: nothing of the screen left stays selected.
    void setCurrentScreen(qint32 number);
    // A set read or made afresh: `replace` puts it in the document while screen 1 is already
    // current, so that nothing shows the old set on the new screen; then the fresh screen and
    // the empty selection are announced.
    template <typename Replace> void startOver(Replace replace) {
        {
            const Batch batch(*this);
            chosen.clear();
            screen = 1;
            replace();
        }
        emit screenChanged(screen);
    }
    void setClipboard(std::vector<ControlRecord> controls);

signals:
    void selectionChanged();
    void screenChanged(qint32 screen);
    void clipboardChanged();

private:
    Selection chosen;
    int batchDepth = 0;
    quint64 revisionBeforeBatch = 0;
    qint32 screen = 1;
    std::vector<ControlRecord> copied;
};

} // namespace ovra

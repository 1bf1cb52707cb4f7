/*
 * Holds the selection, the current screen and the program's clipboard, and announces each change
 * by signal. Selection changes run inside a Batch, so nested changes emit selectionChanged at most
 * once, and only when the selection's revision moved.
 */
#include "EditingState.h"

#include "ScreenSetDocument.h"

namespace ovra {

EditingState::EditingState(ScreenSetDocument& document, QObject* parent) : QObject(parent) {
    connect(&document, &ScreenSetDocument::controlsRemoving, this,
            [this](const std::vector<ControlId>& ids) {
                // Runs before the controls leave, so no selected id outlives its control.
                changeSelection([&ids](Selection& selection) { selection.removeAll(ids); });
            });
    connect(&document, &ScreenSetDocument::controlsReset, this, &EditingState::clearSelection);
}

EditingState::Batch::Batch(EditingState& state) : state(state) {
    // Only the outermost batch records the revision it compares against.
    if (state.batchDepth++ == 0)
        state.revisionBeforeBatch = state.chosen.revision();
}

EditingState::Batch::~Batch() {
    if (--state.batchDepth == 0 && state.chosen.revision() != state.revisionBeforeBatch)
        emit state.selectionChanged();
}

void EditingState::setCurrentScreen(qint32 number) {
    if (number == screen)
        return;
    screen = number;
    // Cleared before screenChanged, so listeners already see the empty selection.
    clearSelection();
    emit screenChanged(screen);
}

void EditingState::setClipboard(std::vector<ControlRecord> controls) {
    copied = std::move(controls);
    emit clipboardChanged();
}

} // namespace ovra

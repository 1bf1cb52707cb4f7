/*
 * Holds one preview per control of the shown screen, plus the persistent controls with screen
 * number 0, and keeps them in step with the document through the signals the constructor connects.
 * Inserts, removals and changes report the old and new rectangles through tell, so that only those
 * areas repaint. Reorders restack the previews, and resets rebuild them. The previews are raised
 * in list order, and then the controls that raiseCurrentScreenFirstOnTop raised are raised again,
 * until the next restack empties that list. shownAt holds the rectangle each preview was last put
 * at, so that a preview that moves or goes can repaint where it was.
 */
#include "ShownPreviews.h"

#include "PreviewProvider.h"
#include "ScreenEditor.h"

namespace ovra {

// screenShown starts as the editor's current screen, and the connections use this object as
// context for all five document signals.
ShownPreviews::ShownPreviews(ScreenEditor& editor)
    : editor(editor), screenShown(editor.currentScreen()) {
    ScreenSetDocument* document = &editor.document;
    connect(document, &ScreenSetDocument::controlsInserted, this, &ShownPreviews::followInserted);
    connect(document, &ScreenSetDocument::controlsRemoving, this, &ShownPreviews::followRemoving);
    connect(document, &ScreenSetDocument::controlsChanged, this, &ShownPreviews::followChanged);
    connect(document, &ScreenSetDocument::controlsReordered, this, &ShownPreviews::restack);
    connect(document, &ScreenSetDocument::controlsReset, this, &ShownPreviews::followReset);
}

// The previews leave the scene's index: they go before the scene does.
ShownPreviews::~ShownPreviews() {
    dropAll();
}

void ShownPreviews::setProvider(PreviewProvider* value) {
    // A different provider drops the old provider's previews without making new ones, which come
    // back on the next rebuild or create. Passing the same provider again keeps them.
    if (value != provider)
        dropAll();
    provider = value;
}

void ShownPreviews::forget(ControlId control, std::vector<Rect>& areas) {
    // An area is told only for a control that had a shown place; the preview is erased in any
    // case, and an unknown id does nothing.
    if (const auto found = shownAt.find(control); found != shownAt.end()) {
        areas.push_back(found->second);
        shownAt.erase(found);
    }
    previews.erase(control);
}

void ShownPreviews::followReset() {
    // A reset drops the palette marks and the raised list before rebuilding, so none of them
    // carries over into the new contents.
    placed.clear();
    raisedFirstOnTop.clear();
    rebuild();
}

PreviewHandle* ShownPreviews::previewOf(ControlId control) const {
    const auto found = previews.find(control);
    // Null for any control that has no preview, such as one on another screen or one made without
    // a provider.
    return found == previews.end() ? nullptr : found->second.get();
}

bool ShownPreviews::create(ControlId control) {
    const ControlRecord* record = editor.document.find(control);
    // Fails without a provider, for an id the document does not hold, or for a record that belongs
    // to neither the shown screen nor the persistent set.
    if (!provider || !record || !belongsToShownScreen(*record))
        return false;
    // A palette mark chooses the border and skips the stored properties. The marks are erased only
    // by a reset, so re-creating a marked id behaves the same way again.
    const auto fromPalette = placed.find(control);
    const bool withBorder = fromPalette != placed.end() && fromPalette->second;
    std::unique_ptr<PreviewHandle> preview = provider->createPreview(*record, withBorder);
    // A provider may give no preview for a record; then nothing is stored and no area is told.
    if (!preview)
        return false;
    if (fromPalette == placed.end())
        provider->applyStoredProperties(*record, *preview);
    previews[control] = std::move(preview);
    shownAt[control] = record->rect;
    return true;
}

// Made in list order, so later controls already draw over earlier ones.
void ShownPreviews::createAllShown() {
    const ScreenSetDocument& document = editor.document;
    for (std::size_t i = 0; i < document.size(); ++i) {
        const ControlRecord& record = document.at(i);
        if (belongsToShownScreen(record))
            create(document.idAt(i));
    }
    // The raise of the current screen's first-on-top survives a rebuild: those controls are raised
    // again after every preview exists.
    for (const ControlId id : raisedFirstOnTop) {
        if (PreviewHandle* preview = previewOf(id))
            preview->raiseToTop();
    }
}

void ShownPreviews::dropAll() {
    // Tells no area; callers that rebuild rely on their own full repaint.
    previews.clear();
    shownAt.clear();
}

void ShownPreviews::rebuild() {
    dropAll();
    // Updated before createAllShown, because belongsToShownScreen reads screenShown.
    screenShown = editor.currentScreen();
    createAllShown();
}

void ShownPreviews::followCurrentScreen() {
    if (screenShown != editor.currentScreen())
        rebuild();
}

void ShownPreviews::followInserted(const std::vector<ControlId>& ids) {
    bool created = false;
    std::vector<Rect> areas;
    // Only the new rectangles are told, since an inserted control had no old place.
    for (const ControlId id : ids) {
        if (create(id)) {
            created = true;
            areas.push_back(shownAt[id]);
        }
    }
    tell(areas);
    // The raised list is emptied either way, because restack clears it too; the stacking is only
    // run again when a preview was added.
    if (created)
        restack();
    else
        raisedFirstOnTop.clear();
}

void ShownPreviews::followRemoving(const std::vector<ControlId>& ids) {
    std::vector<Rect> areas;
    // Each id is forgotten, and ids without a preview add no area.
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
        forget(*it, areas);
    tell(areas);
}

// A change of screen number brings a preview onto the surface or takes it off.
void ShownPreviews::followChanged(const std::vector<ControlId>& ids,
                                  ControlFields::FieldSet fields) {
    // The areas told repaint a moved preview; only what it shows is read again, and only when
    // more than its place changed.
    const bool placeOnly = ControlFields::onlyPlaceChanged(fields);
    bool created = false;
    std::vector<Rect> areas;
    // For example, a preview moved from (0,0,10,10) to (5,0,10,10) tells both rectangles, while a
    // change in place to the same rectangle tells only the one.
    for (const ControlId id : ids) {
        PreviewHandle* preview = previewOf(id);
        const ControlRecord* record = editor.document.find(id);
        if (!record)
            continue;
        // A record whose screen number moved away from the shown screen loses its preview here.
        if (!belongsToShownScreen(*record)) {
            forget(id, areas);
            continue;
        }
        // A record newly brought onto the shown screen gets its preview made, and its new place is
        // told.
        if (!preview) {
            if (create(id)) {
                created = true;
                areas.push_back(record->rect);
            }
            continue;
        }
        Rect& at = shownAt[id];
        areas.push_back(at);
        if (!(record->rect == at))
            areas.push_back(record->rect);
        at = record->rect;
        preview->moveTo(record->rect);
        if (placeOnly)
            continue;
        if (provider)
            provider->applyStoredProperties(*record, *preview);
        preview->invalidate();
    }
    tell(areas);
    // restackShown keeps the raised list, unlike restack, so a change does not undo an earlier
    // raise.
    if (created)
        restackShown();
}

void ShownPreviews::raiseCurrentScreenFirstOnTop() {
    const ScreenSetDocument& document = editor.document;
    raisedFirstOnTop.clear();
    const std::vector<ScreenEditor::OnScreen>& controls = editor.currentScreenControls();
    // Walks from the last control to the first, so the first is raised last and ends on top;
    // raisedFirstOnTop records them in that raise order for later restacks.
    for (auto at = controls.rbegin(); at != controls.rend(); ++at) {
        const ControlId id = document.idAt(at->position);
        if (PreviewHandle* preview = previewOf(id)) {
            preview->raiseToTop();
            raisedFirstOnTop.push_back(id);
        }
    }
    if (everythingChanged)
        everythingChanged();
}

void ShownPreviews::restack() {
    raisedFirstOnTop.clear();
    restackShown();
}

// The shown controls in list order: the editor's two lists of them merged by position, so that
// a restack costs what the shown screen holds. Before the previews follow a change of screen,
// the whole list is walked.
std::vector<std::size_t> ShownPreviews::shownPositions() const {
    std::vector<std::size_t> positions;
    // Until followCurrentScreen runs, the editor's lists describe a screen other than the one
    // these previews hold, so the document is scanned instead.
    if (screenShown != editor.currentScreen()) {
        for (std::size_t i = 0; i < editor.document.size(); ++i) {
            if (belongsToShownScreen(editor.document.at(i)))
                positions.push_back(i);
        }
        return positions;
    }
    const auto& current = editor.currentScreenControls();
    const auto& persistent = editor.persistentControls();
    positions.reserve(current.size() + persistent.size());
    auto a = current.begin();
    auto b = persistent.begin();
    // Merges two lists taken as sorted by position, and a tie goes to the persistent one. Example:
    // current [2,5] and persistent [0,3] give 0, 2, 3, 5.
    while (a != current.end() || b != persistent.end()) {
        const bool fromCurrent =
            b == persistent.end() || (a != current.end() && a->position < b->position);
        positions.push_back(fromCurrent ? (a++)->position : (b++)->position);
    }
    return positions;
}

// One repaint for the whole restack: previews do not repaint on being raised.
void ShownPreviews::restackShown() {
    const ScreenSetDocument& document = editor.document;
    // Raising each preview in list order leaves the last control on top.
    for (const std::size_t position : shownPositions()) {
        if (PreviewHandle* preview = previewOf(document.idAt(position)))
            preview->raiseToTop();
    }
    for (const ControlId id : raisedFirstOnTop) {
        if (PreviewHandle* preview = previewOf(id))
            preview->raiseToTop();
    }
    if (everythingChanged)
        everythingChanged();
}

} // namespace ovra

#pragma once

#include "ControlEdit.h"
#include "PreviewHandle.h"

#include <QObject>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace ovra {

class PreviewProvider;
class ScreenEditor;

// The previews of the controls shown on the design surface, keyed by control id, kept in step
// with the document's signals. Previews exist only for the screen shown and the persistent
// controls, so a set costs what its shown screen costs.
class ShownPreviews : public QObject {
    Q_OBJECT
public:
    explicit ShownPreviews(ScreenEditor& editor);
    ~ShownPreviews() override;

    // Makes the previews; without one nothing is shown.
    void setProvider(PreviewProvider* provider);
    PreviewHandle* previewOf(ControlId control) const;
    // Fresh previews for the shown controls, by their kind, with what the records store.
    void rebuild();
    // Makes the previews of the editor's current screen when another screen is shown; the old
    // screen's previews go all at once.
    void followCurrentScreen();
    // Told where a preview was and where it is when a step moves, adds, removes or changes
    // it, so that only those areas repaint; a rebuild of every preview tells nothing.
    void setAreaChanged(std::function<void(const std::vector<Rect>&)> told) {
        areaChanged = std::move(told);
    }
    // Told when the stacking of the shown previews changed, which repaints all they show.
    void setEverythingChanged(std::function<void()> told) { everythingChanged = std::move(told); }
    // The screen whose previews are held, beside the persistent ones.
    qint32 shownScreen() const { return screenShown; }
    // Raises the current screen's previews from the last control to the first, so the first
    // ends on top; the persistent ones keep their place.
    void raiseCurrentScreenFirstOnTop();
    // The control placed from the palette under this id draws as placement makes it: with the
    // border some kinds get, and with the preview's own defaults rather than stored values.
    void markPlaced(ControlId control, bool withBorder) { placed[control] = withBorder; }

    // Each preview repaints if what it shows of the running machine changed.
    void followMachine() {
        for (const auto& entry : previews)
            entry.second->followMachine();
    }

    template <typename Visit> void forEach(Visit visit) const {
        for (const auto& [id, preview] : previews)
            visit(id, *preview);
    }

private:
    bool belongsToShownScreen(const ControlRecord& record) const {
        return record.screenNumber == screenShown || record.screenNumber == 0;
    }
    bool create(ControlId control);
    void createAllShown();
    void dropAll();
    void followReset();
    void followInserted(const std::vector<ControlId>& ids);
    void followRemoving(const std::vector<ControlId>& ids);
    void followChanged(const std::vector<ControlId>& ids, ControlFields::FieldSet fields);
    // Later controls draw over earlier ones, as in the file.
    void restack();
    // The list order, then the raise of "Bitmaps to top" that no later step has undone.
    void restackShown();
    std::vector<std::size_t> shownPositions() const;

    ScreenEditor& editor;
    PreviewProvider* provider = nullptr;
    std::unordered_map<ControlId, std::unique_ptr<PreviewHandle>> previews;
    // Where each preview was last put, to repaint that area when it moves or goes.
    std::unordered_map<ControlId, Rect> shownAt;
    std::function<void(const std::vector<Rect>&)> areaChanged;
    std::function<void()> everythingChanged;
    void tell(const std::vector<Rect>& areas) const {
        if (areaChanged && !areas.empty())
            areaChanged(areas);
    }
    void forget(ControlId control, std::vector<Rect>& areas);
    std::unordered_map<ControlId, bool> placed;
    // The controls raised by "Bitmaps to top", in the order raised, until the next restack.
    std::vector<ControlId> raisedFirstOnTop;
    qint32 screenShown = 1;
};

} // namespace ovra

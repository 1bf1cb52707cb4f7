#pragma once

#include "ControlKind.h"
#include "ControlRecord.h"
#include "KindRegistry.h"
#include "PreviewProvider.h"

#include <vector>

namespace ovra::test {

// A preview that only remembers what was asked of it.
class FakePreview : public PreviewHandle {
public:
    explicit FakePreview(std::vector<const ControlRecord*>* raised, const ControlRecord* owner)
        : raised(raised), owner(owner) {}
    void moveTo(const Rect& rect) override { movedTo = rect; }
    void setVisible(bool value) override { visible = value; }
    bool isVisible() const override { return visible; }
    void raiseToTop() override {
        if (raised)
            raised->push_back(owner);
    }
    void setText(const QByteArray& value) override { text = value; }
    void invalidate() override { ++invalidations; }

    Rect movedTo;
    bool visible = true;
    QByteArray text;
    int invalidations = 0;

private:
    std::vector<const ControlRecord*>* raised;
    const ControlRecord* owner;
};

class FakePreviews : public PreviewProvider {
public:
    std::unique_ptr<PreviewHandle> createPreview(const ControlRecord& record,
                                                 bool withBorder) override {
        if (!KindRegistry::facts().isKnown(record.kind))
            return nullptr;
        ++created;
        bordered += withBorder ? 1 : 0;
        return std::make_unique<FakePreview>(&raised, &record);
    }
    void applyStoredProperties(const ControlRecord& record, PreviewHandle& preview) override {
        ++applied;
        preview.setText(record.buttonName);
    }

    int created = 0;
    int applied = 0;
    int bordered = 0;
    // Previews in the order they were raised to the top.
    std::vector<const ControlRecord*> raised;
};

} // namespace ovra::test

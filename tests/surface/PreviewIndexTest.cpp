// The previews' own index must find what a scene of Qt's items would find, in the same order,
// whatever was added, moved, raised, lowered, hidden or removed before.
#include "PreviewIndex.h"
#include "PreviewHandle.h"

#include <gtest/gtest.h>

#include <QGraphicsRectItem>
#include <QGraphicsScene>

#include <memory>
#include <random>
#include <vector>

using namespace ovra;

namespace {

struct Probe : QGraphicsRectItem, PreviewHandle {
    PreviewIndex::Slot slot = 0;
    void moveTo(const Rect&) override {}
    void setVisible(bool) override {}
    bool isVisible() const override { return QGraphicsRectItem::isVisible(); }
    void raiseToTop() override {}
    void setText(const QByteArray&) override {}
    void invalidate() override {}
};

// The same previews as items of a scene, whose own search is the reference.
class Twins {
public:
    explicit Twins(unsigned seed) : random(seed) {}

    void add(qreal z) {
        auto probe = std::make_unique<Probe>();
        probe->setPen(Qt::NoPen); // so that its bounding rectangle is its rectangle
        probe->setRect(someRect());
        probe->setZValue(z);
        scene.addItem(probe.get());
        probe->slot = index.add(*probe, *probe, probe->rect(), z, true);
        probes.push_back(std::move(probe));
    }
    void step() {
        if (probes.empty() || pick(10) == 0) {
            add(pick(3) == 0 ? qreal(pick(5)) : ++topZ);
            return;
        }
        const std::size_t at = pick(probes.size());
        Probe& probe = *probes[at];
        switch (pick(5)) {
        case 0:
            index.remove(probe.slot);
            scene.removeItem(&probe);
            probes.erase(probes.begin() + std::ptrdiff_t(at));
            break;
        case 1:
            probe.setRect(someRect());
            index.move(probe.slot, probe.rect());
            break;
        case 2: { // mostly a raise to the top, now and then a value among the others
            const qreal z = pick(4) == 0 ? qreal(pick(5)) : ++topZ;
            probe.setZValue(z);
            index.setZ(probe.slot, z);
            break;
        }
        default:
            probe.QGraphicsRectItem::setVisible(!probe.QGraphicsRectItem::isVisible());
            index.setVisible(probe.slot, probe.QGraphicsRectItem::isVisible());
            break;
        }
    }
    // Every preview raised in turn, as a restack does: the order holds, and leaves as many
    // places vacant as there are previews.
    void raiseAll() {
        for (const auto& probe : probes) {
            probe->setZValue(++topZ);
            index.setZ(probe->slot, topZ);
        }
    }
    // Moves alone, which keep the order as it is.
    void moveSome(int count) {
        for (int i = 0; i < count && !probes.empty(); ++i) {
            Probe& probe = *probes[pick(probes.size())];
            probe.setRect(someRect());
            index.move(probe.slot, probe.rect());
        }
    }
    void expectSameSearch() {
        const QRectF area = pick(8) == 0 ? QRectF(-10, -10, 500, 500) : someRect();
        std::vector<PreviewIndex::Shown> found;
        index.collect(area, found);
        const QList<QGraphicsItem*> expected =
            scene.items(area, Qt::IntersectsItemBoundingRect, Qt::AscendingOrder);
        ASSERT_EQ(found.size(), std::size_t(expected.size()))
            << "area " << area.x() << "," << area.y();
        for (std::size_t i = 0; i < found.size(); ++i) {
            ASSERT_EQ(found[i].item, expected[qsizetype(i)]) << "place " << i;
            EXPECT_EQ(found[i].rect, static_cast<Probe*>(found[i].item)->rect());
            EXPECT_EQ(found[i].preview, static_cast<Probe*>(found[i].item));
        }
    }

private:
    std::size_t pick(std::size_t below) {
        return std::uniform_int_distribution<std::size_t>(0, below - 1)(random);
    }
    QRectF someRect() {
        return QRectF(qreal(pick(400)), qreal(pick(400)), qreal(1 + pick(80)), qreal(1 + pick(80)));
    }

    std::mt19937 random;
    QGraphicsScene scene;
    PreviewIndex index;
    std::vector<std::unique_ptr<Probe>> probes;
    qreal topZ = 10;
};

} // namespace

TEST(PreviewIndex, FindsWhatAScenesItemsWouldInTheirDrawingOrder) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        Twins twins(seed);
        for (int i = 0; i < 150; ++i) // many with equal values, drawn in the order they came
            twins.add(0);
        for (int step = 0; step < 3000; ++step) {
            twins.step();
            if (step % 500 == 0) { // after a search, which leaves the order current
                twins.expectSameSearch();
                twins.raiseAll();
                twins.expectSameSearch();
                twins.moveSome(40);
                twins.expectSameSearch();
            }
            if (step % 25 == 0)
                twins.expectSameSearch();
            if (HasFatalFailure())
                return;
        }
    }
}

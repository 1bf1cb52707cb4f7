#include "ControlPairing.h"

#include "ScreenSetJsonFields.h"
#include "SimilarControls.h"
#include "TextComparison.h"

#include <QHashFunctions>

#include <algorithm>
#include <utility>

namespace ovra {

namespace {

using Hashed = std::pair<std::size_t, qsizetype>;

std::size_t textHash(std::size_t seed, const QByteArray& bytes, bool isBefore,
                     const TextComparison& texts) {
    if (texts.comparesBytes())
        return qHashMulti(seed, bytes);
    return qHashMulti(seed,
                      isBefore ? texts.comparableBefore(bytes) : texts.comparableAfter(bytes));
}

std::size_t recordHash(const ControlRecord& record, bool isBefore, const TextComparison& texts) {
    std::size_t hash = qHashMulti(0, record.locked, record.rect.left, record.rect.top,
                                  record.rect.right, record.rect.bottom);
    for (const JsonField& field : jsonFields) {
        if (field.integer)
            hash = qHashMulti(hash, record.*(field.integer));
        else
            hash = textHash(hash, record.*(field.text), isBefore, texts);
    }
    return hash;
}

template <std::size_t Field>
bool sameField(const ControlRecord& old, const ControlRecord& now, const TextComparison& texts) {
    constexpr JsonField field = jsonFields[Field];
    if constexpr (field.integer != nullptr)
        return old.*(field.integer) == now.*(field.integer);
    else
        return texts.equal(old.*(field.text), now.*(field.text));
}

// Field by field from the table, unrolled: the walk compares every record of both sets.
template <std::size_t... Fields>
bool sameFields(const ControlRecord& old, const ControlRecord& now, const TextComparison& texts,
                std::index_sequence<Fields...>) {
    return (sameField<Fields>(old, now, texts) && ...);
}

bool sameRecord(const ControlRecord& old, const ControlRecord& now, const TextComparison& texts) {
    return old.locked == now.locked && old.rect == now.rect &&
           sameFields(old, now, texts, std::make_index_sequence<jsonFields.size()>());
}

// Positions in a sorted list that are still free, each found in near-constant time however
// many equal records were taken before it: a taken position points past itself.
class FreePositions {
public:
    explicit FreePositions(std::size_t count) : next(count + 1) {
        for (std::size_t i = 0; i < next.size(); ++i)
            next[i] = i;
    }
    std::size_t firstFrom(std::size_t position) {
        std::size_t free = position;
        while (next[free] != free)
            free = next[free];
        while (next[position] != free) // shorten the way for the next look
            position = std::exchange(next[position], free);
        return free;
    }
    void take(std::size_t position) { next[position] = position + 1; }

private:
    std::vector<std::size_t> next;
};

quint64 bucketOf(const ControlRecord& record) {
    return (quint64(quint32(record.screenNumber)) << 32) | quint32(record.kind);
}

// The controls of one side that nothing took, by kind and screen, then by place in the file.
std::vector<qsizetype> leftOver(ControlView records, const std::vector<char>& taken) {
    std::vector<qsizetype> left;
    for (qsizetype i = 0; i < qsizetype(records.size()); ++i) {
        if (!taken[std::size_t(i)])
            left.push_back(i);
    }
    std::stable_sort(left.begin(), left.end(), [&records](qsizetype a, qsizetype b) {
        return bucketOf(records[std::size_t(a)]) < bucketOf(records[std::size_t(b)]);
    });
    return left;
}

class Pairing {
public:
    Pairing(ControlView before, ControlView after, const TextComparison& texts)
        : before(before), after(after), texts(texts), beforeTaken(before.size(), 0),
          afterTaken(after.size(), 0), partnerOf(after.size()) {}

    ControlPairing::Result run() {
        pairInFileOrder();
        pairIdentical();
        pairSimilar();
        return result();
    }

private:
    void take(qsizetype old, qsizetype now, bool identical) {
        beforeTaken[std::size_t(old)] = afterTaken[std::size_t(now)] = 1;
        partnerOf[std::size_t(now)] = {old, identical, after[std::size_t(now)].screenNumber};
    }

    bool sameAt(qsizetype old, qsizetype now) const {
        return old < qsizetype(before.size()) && now < qsizetype(after.size()) &&
               sameRecord(before[std::size_t(old)], after[std::size_t(now)], texts);
    }

    // Most of a new version keeps the old one's order: walking both files side by side pairs
    // those records with no hashing and in the order memory holds them. A record the other
    // side lacks is stepped over when its neighbours match a few places on; whatever the walk
    // leaves goes to the later passes.
    void pairInFileOrder() {
        constexpr qsizetype lookAhead = 8;
        qsizetype i = 0;
        qsizetype j = 0;
        while (i < qsizetype(before.size()) && j < qsizetype(after.size())) {
            if (sameAt(i, j)) {
                take(i++, j++, true);
                continue;
            }
            qsizetype skip = 1;
            bool oldSideAhead = false;
            for (; skip <= lookAhead; ++skip) {
                oldSideAhead = sameAt(i + skip, j);
                if (oldSideAhead || sameAt(i, j + skip))
                    break;
            }
            if (skip > lookAhead) {
                ++i;
                ++j;
            } else if (oldSideAhead) {
                i += skip;
            } else {
                j += skip;
            }
        }
    }

    // What the walk left, by hash: the new set in file order, so that the old records it finds
    // are mostly read from memory in order too.
    void pairIdentical() {
        std::vector<Hashed> old;
        for (qsizetype i = 0; i < qsizetype(before.size()); ++i) {
            if (!beforeTaken[std::size_t(i)])
                old.push_back({recordHash(before[std::size_t(i)], true, texts), i});
        }
        std::sort(old.begin(), old.end());
        FreePositions free(old.size());
        for (qsizetype j = 0; j < qsizetype(after.size()) && !old.empty(); ++j) {
            if (afterTaken[std::size_t(j)])
                continue;
            const ControlRecord& record = after[std::size_t(j)];
            const std::size_t hash = recordHash(record, false, texts);
            const auto run = std::lower_bound(old.begin(), old.end(), Hashed{hash, 0});
            for (std::size_t at = free.firstFrom(std::size_t(run - old.begin()));
                 at < old.size() && old[at].first == hash; at = free.firstFrom(at + 1)) {
                if (sameRecord(before[std::size_t(old[at].second)], record, texts)) {
                    free.take(at);
                    take(old[at].second, j, true);
                    break;
                }
            }
        }
    }

    void pairSimilar() {
        const std::vector<qsizetype> old = leftOver(before, beforeTaken);
        const std::vector<qsizetype> now = leftOver(after, afterTaken);
        const SimilarControls similar(before, after, texts);
        auto i = old.begin();
        auto j = now.begin();
        while (i != old.end() && j != now.end()) {
            const quint64 oldBucket = bucketOf(before[std::size_t(*i)]);
            const quint64 nowBucket = bucketOf(after[std::size_t(*j)]);
            if (oldBucket < nowBucket) {
                i = endOf(i, old.end(), before);
                continue;
            }
            if (nowBucket < oldBucket) {
                j = endOf(j, now.end(), after);
                continue;
            }
            const auto oldEnd = endOf(i, old.end(), before);
            const auto nowEnd = endOf(j, now.end(), after);
            for (const ControlPairing::Pair& pair :
                 similar.pair(std::span(i, oldEnd), std::span(j, nowEnd)))
                take(pair.before, pair.after, false);
            i = oldEnd;
            j = nowEnd;
        }
    }

    using Iterator = std::vector<qsizetype>::const_iterator;
    static Iterator endOf(Iterator from, Iterator end, ControlView records) {
        const quint64 bucket = bucketOf(records[std::size_t(*from)]);
        return std::find_if(from, end, [&](qsizetype index) {
            return bucketOf(records[std::size_t(index)]) != bucket;
        });
    }

    ControlPairing::Result result() {
        ControlPairing::Result done;
        for (qsizetype j = 0; j < qsizetype(after.size()); ++j) {
            const Partner& partner = partnerOf[std::size_t(j)];
            if (partner.before >= 0)
                done.pairs.push_back({partner.before, j, partner.identical, partner.screen});
            else
                done.added.push_back(j);
        }
        for (qsizetype i = 0; i < qsizetype(before.size()); ++i) {
            if (!beforeTaken[std::size_t(i)])
                done.removed.push_back(i);
        }
        return done;
    }

    struct Partner {
        qsizetype before = -1;
        bool identical = false;
        qint32 screen = 0;
    };

    ControlView before;
    ControlView after;
    const TextComparison& texts;
    std::vector<char> beforeTaken;
    std::vector<char> afterTaken;
    std::vector<Partner> partnerOf; // by the new set's index
};

} // namespace

ControlPairing::Result ControlPairing::pair(ControlView before, ControlView after,
                                            const TextComparison& texts) {
    return Pairing(before, after, texts).run();
}

} // namespace ovra

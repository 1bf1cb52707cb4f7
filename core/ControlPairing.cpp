#include "ControlPairing.h"

#include "ScreenSetJsonFields.h"
#include "SimilarControls.h"
#include "TextComparison.h"

#include <QHashFunctions>

#include <algorithm>

namespace ovra {

namespace {

using Hashed = std::pair<std::size_t, qsizetype>;

std::size_t recordHash(const ControlRecord& record, bool isBefore, const TextComparison& texts) {
    std::size_t hash = qHashMulti(0, record.locked, record.rect.left, record.rect.top,
                                  record.rect.right, record.rect.bottom);
    for (const JsonField& field : jsonFields()) {
        if (field.integer) {
            hash = qHashMulti(hash, record.*(field.integer));
            continue;
        }
        const QByteArray& bytes = record.*(field.text);
        hash = qHashMulti(hash,
                          isBefore ? texts.comparableBefore(bytes) : texts.comparableAfter(bytes));
    }
    return hash;
}

bool sameRecord(const ControlRecord& old, const ControlRecord& now, const TextComparison& texts) {
    if (old.locked != now.locked || old.rect != now.rect)
        return false;
    for (const JsonField& field : jsonFields()) {
        const bool same = field.integer ? old.*(field.integer) == now.*(field.integer)
                                        : texts.equal(old.*(field.text), now.*(field.text));
        if (!same)
            return false;
    }
    return true;
}

std::vector<Hashed> hashed(ControlView records, bool isBefore, const TextComparison& texts) {
    std::vector<Hashed> all;
    all.reserve(records.size());
    for (qsizetype i = 0; i < qsizetype(records.size()); ++i)
        all.push_back({recordHash(records[std::size_t(i)], isBefore, texts), i});
    std::sort(all.begin(), all.end());
    return all;
}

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
          afterTaken(after.size(), 0) {}

    ControlPairing::Result run() {
        pairIdentical();
        pairSimilar();
        return result();
    }

private:
    void take(qsizetype old, qsizetype now) {
        beforeTaken[std::size_t(old)] = afterTaken[std::size_t(now)] = 1;
        pairs.push_back({old, now});
    }

    // Runs of equal hashes are walked together; duplicates pair in file order.
    void pairIdentical() {
        const std::vector<Hashed> old = hashed(before, true, texts);
        const std::vector<Hashed> now = hashed(after, false, texts);
        auto i = old.begin();
        for (auto j = now.begin(); j != now.end(); ++j) {
            while (i != old.end() && i->first < j->first)
                ++i;
            while (i != old.end() && i->first == j->first && beforeTaken[std::size_t(i->second)])
                ++i;
            for (auto at = i; at != old.end() && at->first == j->first; ++at) {
                if (!beforeTaken[std::size_t(at->second)] &&
                    sameRecord(before[std::size_t(at->second)], after[std::size_t(j->second)],
                               texts)) {
                    take(at->second, j->second);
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
                take(pair.before, pair.after);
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
        std::sort(pairs.begin(), pairs.end(),
                  [](const auto& a, const auto& b) { return a.after < b.after; });
        done.pairs = std::move(pairs);
        for (qsizetype i = 0; i < qsizetype(before.size()); ++i) {
            if (!beforeTaken[std::size_t(i)])
                done.removed.push_back(i);
        }
        for (qsizetype j = 0; j < qsizetype(after.size()); ++j) {
            if (!afterTaken[std::size_t(j)])
                done.added.push_back(j);
        }
        return done;
    }

    ControlView before;
    ControlView after;
    const TextComparison& texts;
    std::vector<char> beforeTaken;
    std::vector<char> afterTaken;
    std::vector<ControlPairing::Pair> pairs;
};

} // namespace

ControlPairing::Result ControlPairing::pair(ControlView before, ControlView after,
                                            const TextComparison& texts) {
    return Pairing(before, after, texts).run();
}

} // namespace ovra

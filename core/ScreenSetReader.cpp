#include "ScreenSetReader.h"

#include "ArchiveReader.h"
#include "PasswordDetection.h"

#include <algorithm>

namespace ovra {

namespace {

ScreenSetError errorFor(ArchiveReader::Status status) {
    ScreenSetError error;
    error.kind = status == ArchiveReader::Status::BadStringLength
                     ? ScreenSetError::Kind::BadStringLength
                     : ScreenSetError::Kind::UnexpectedEnd;
    return error;
}

// The smallest record block: every string empty.
constexpr qsizetype minimumRecordBytes = 65;

// `previous` is the record read before, or a fresh one: texts equal to its texts, or to the
// texts of the fresh record `fresh`, are shared.
void readRecordFields(ArchiveReader& in, const CodePage& codePage, const ControlRecord& fresh,
                      const ControlRecord& previous, ControlRecord& record,
                      std::optional<QByteArray>& password) {
    using In = ArchiveReader;
    // The fixed fields come in four runs between the texts; each run is checked once.
    if (const char* run = in.takeRun(12)) {
        record.functionCode = In::fieldAt<qint32>(run, 0);
        record.kind = In::fieldAt<qint32>(run, 4);
        record.screenNumber = In::fieldAt<qint32>(run, 8);
    }
    record.buttonName = in.readString(codePage, previous.buttonName, fresh.buttonName);
    record.scriptText = in.readString(codePage, previous.scriptText, fresh.scriptText);
    if (in.ok() && !password && isPasswordRecord(record.buttonName, record.scriptText))
        password = record.scriptText;
    record.bitmapName = in.readString(codePage, previous.bitmapName, fresh.bitmapName);
    if (const char* run = in.takeRun(8)) {
        record.joystickHorizontalAxis = In::fieldAt<qint32>(run, 0);
        record.joystickVerticalAxis = In::fieldAt<qint32>(run, 4);
    }
    record.labelText = in.readString(codePage, previous.labelText, fresh.labelText);
    if (const char* run = in.takeRun(20)) {
        record.ledColour = In::fieldAt<qint32>(run, 0);
        record.oemCode = In::fieldAt<qint32>(run, 4);
        record.hotKeyCode = In::fieldAt<qint32>(run, 8);
        record.ledFlashing = In::fieldAt<qint32>(run, 12);
        record.ledRedGreen = In::fieldAt<qint32>(run, 16);
    }
    record.droFormat = in.readString(codePage, previous.droFormat, fresh.droFormat);
    if (const char* run = in.takeRun(20)) {
        record.droGroup = In::fieldAt<qint16>(run, 0);
        record.locked = In::fieldAt<quint16>(run, 2) != 0;
        record.rect.left = In::fieldAt<qint32>(run, 4);
        record.rect.top = In::fieldAt<qint32>(run, 8);
        record.rect.right = In::fieldAt<qint32>(run, 12);
        record.rect.bottom = In::fieldAt<qint32>(run, 16);
    }
}

// The allocator hands out the records of a load one after another: asking for the memory a
// few records past the one just placed hides its latency behind the reading. A guess that
// misses costs nothing but the hint, which never faults.
void warmAhead(const ControlRecord* placed) {
    const char* ahead = reinterpret_cast<const char*>(placed) + 4 * sizeof(ControlRecord);
    for (std::size_t line = 0; line < sizeof(ControlRecord) + 64; line += 64)
        __builtin_prefetch(ahead + line, 1);
}

// A short or missing colour tail is not an error: whole colours are taken, the rest stay.
void readColourTail(ArchiveReader& in, ScreenColours& colours) {
    for (int i = 0; i < ScreenColours::count; ++i) {
        const quint32 value = in.readUInt32();
        if (!in.ok())
            return;
        colours.setAt(i, value);
    }
}

} // namespace

ScreenSetError ScreenSetReader::read(QByteArrayView bytes, ScreenSetData& into) const {
    ArchiveReader in(bytes);
    const qint32 count = in.readInt32();
    if (!in.ok())
        return errorFor(in.status());
    // The count is trusted for reserving only as far as the bytes present could hold records.
    if (count > 0)
        into.records.reserve(
            into.records.size() +
            std::size_t(std::min<qint64>(count, in.remaining() / minimumRecordBytes)));
    const ControlRecord fresh;
    const ControlRecord* previous = &fresh;
    // Each record is read into this one, which stays in the cache, and moved to its own place
    // whole: filling the new record field by field would wait on its memory at every text.
    // Every field is read, so nothing of the record before stays in it.
    ControlRecord parsed;
    for (qint32 i = 0; i < count; ++i) {
        readRecordFields(in, codePage, fresh, *previous, parsed, into.password);
        if (!in.ok())
            return errorFor(in.status());
        auto record = std::make_unique<ControlRecord>(std::move(parsed));
        warmAhead(record.get());
        previous = record.get();
        into.records.push_back(std::move(record));
    }
    readColourTail(in, into.colours);
    return {};
}

} // namespace ovra

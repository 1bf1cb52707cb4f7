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

// `previous` is the record read before, or a fresh one: texts equal to its texts are shared.
void readRecordFields(ArchiveReader& in, const CodePage& codePage, const ControlRecord& previous,
                      ControlRecord& record, std::optional<QByteArray>& password) {
    record.functionCode = in.readInt32();
    record.kind = in.readInt32();
    record.screenNumber = in.readInt32();
    record.buttonName = in.readString(codePage, previous.buttonName);
    record.scriptText = in.readString(codePage, previous.scriptText);
    if (in.ok() && !password && isPasswordRecord(record.buttonName, record.scriptText))
        password = record.scriptText;
    record.bitmapName = in.readString(codePage, previous.bitmapName);
    record.joystickHorizontalAxis = in.readInt32();
    record.joystickVerticalAxis = in.readInt32();
    record.labelText = in.readString(codePage, previous.labelText);
    record.ledColour = in.readInt32();
    record.oemCode = in.readInt32();
    record.hotKeyCode = in.readInt32();
    record.ledFlashing = in.readInt32();
    record.ledRedGreen = in.readInt32();
    record.droFormat = in.readString(codePage, previous.droFormat);
    record.droGroup = in.readInt16();
    record.locked = in.readUInt16() != 0;
    record.rect.left = in.readInt32();
    record.rect.top = in.readInt32();
    record.rect.right = in.readInt32();
    record.rect.bottom = in.readInt32();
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
    for (qint32 i = 0; i < count; ++i) {
        auto record = std::make_unique<ControlRecord>();
        readRecordFields(in, codePage, *previous, *record, into.password);
        if (!in.ok())
            return errorFor(in.status());
        previous = record.get();
        into.records.push_back(std::move(record));
    }
    readColourTail(in, into.colours);
    return {};
}

} // namespace ovra

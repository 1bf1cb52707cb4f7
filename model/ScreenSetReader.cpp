#include "ScreenSetReader.h"

#include "ArchiveReader.h"
#include "PasswordDetection.h"

namespace ovra {

namespace {

ScreenSetError errorFor(ArchiveReader::Status status) {
    ScreenSetError error;
    error.kind = status == ArchiveReader::Status::BadStringLength
                     ? ScreenSetError::Kind::BadStringLength
                     : ScreenSetError::Kind::UnexpectedEnd;
    return error;
}

void readRecordFields(ArchiveReader& in, const CodePage& codePage, ControlRecord& record,
                      std::optional<QByteArray>& password) {
    record.functionCode = in.readInt32();
    record.kind = in.readInt32();
    record.screenNumber = in.readInt32();
    record.buttonName = in.readString(codePage);
    record.scriptText = in.readString(codePage);
    if (in.ok() && !password && isPasswordRecord(record.buttonName, record.scriptText))
        password = record.scriptText;
    record.bitmapName = in.readString(codePage);
    record.joystickHorizontalAxis = in.readInt32();
    record.joystickVerticalAxis = in.readInt32();
    record.labelText = in.readString(codePage);
    record.ledColour = in.readInt32();
    record.oemCode = in.readInt32();
    record.hotKeyCode = in.readInt32();
    record.ledFlashing = in.readInt32();
    record.ledRedGreen = in.readInt32();
    record.droFormat = in.readString(codePage);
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
    // The count is never trusted for allocation: a record is created only as its bytes come.
    for (qint32 i = 0; i < count; ++i) {
        auto record = std::make_unique<ControlRecord>();
        readRecordFields(in, codePage, *record, into.password);
        if (!in.ok())
            return errorFor(in.status());
        into.records.push_back(std::move(record));
    }
    readColourTail(in, into.colours);
    return {};
}

} // namespace ovra

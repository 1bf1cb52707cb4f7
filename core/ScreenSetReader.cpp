#include "ScreenSetReader.h"

#include "ArchiveReader.h"
#include "CodePage.h"
#include "ControlKind.h"
#include "ControlRecord.h"
#include "PasswordDetection.h"
#include "RecordBlock.h"
#include "WindowsCodePages.h"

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

// The smallest record in the file: every string empty.
constexpr qsizetype minimumRecordBytes = 65;

// Records are made in blocks of this many, one allocation each: a block is given back once all
// its records are gone, so deleting most of a large set still frees most of its memory.
constexpr std::size_t recordsPerBlock = 4096;

// `previous` is the record read before, or a fresh one: texts equal to its texts, or to the
// texts of the fresh record `fresh`, are shared. `record` is fresh when it comes.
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
    in.readString(record.buttonName, codePage, previous.buttonName, fresh.buttonName);
    in.readString(record.scriptText, codePage, previous.scriptText, fresh.scriptText);
    if (in.ok() && !password && isPasswordRecord(record.buttonName, record.scriptText))
        password = record.scriptText;
    in.readString(record.bitmapName, codePage, previous.bitmapName, fresh.bitmapName);
    if (const char* run = in.takeRun(8)) {
        record.joystickHorizontalAxis = In::fieldAt<qint32>(run, 0);
        record.joystickVerticalAxis = In::fieldAt<qint32>(run, 4);
    }
    in.readString(record.labelText, codePage, previous.labelText, fresh.labelText);
    if (const char* run = in.takeRun(20)) {
        record.ledColour = In::fieldAt<qint32>(run, 0);
        record.oemCode = In::fieldAt<qint32>(run, 4);
        record.hotKeyCode = In::fieldAt<qint32>(run, 8);
        record.ledFlashing = In::fieldAt<qint32>(run, 12);
        record.ledRedGreen = In::fieldAt<qint32>(run, 16);
    }
    in.readString(record.droFormat, codePage, previous.droFormat, fresh.droFormat);
    if (const char* run = in.takeRun(20)) {
        record.droGroup = In::fieldAt<qint16>(run, 0);
        record.locked = In::fieldAt<quint16>(run, 2) != 0;
        record.rect.left = In::fieldAt<qint32>(run, 4);
        record.rect.top = In::fieldAt<qint32>(run, 8);
        record.rect.right = In::fieldAt<qint32>(run, 12);
        record.rect.bottom = In::fieldAt<qint32>(run, 16);
    }
}

struct BlockClose {
    void operator()(RecordBlock* block) const { block->close(); }
};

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
    // Most texts of a set are a few bytes: with an allocation each, a set whose controls have
    // texts of their own loaded three times slower.
    TextPool texts;
    in.keepTextsIn(&texts);
    const qint32 count = in.readInt32();
    if (!in.ok())
        return errorFor(in.status());
    // The count is trusted for reserving only as far as the bytes present could hold records.
    const std::size_t expected =
        count > 0 ? std::size_t(std::min<qint64>(count, in.remaining() / minimumRecordBytes)) : 0;
    into.records.reserve(into.records.size() + expected);
    std::unique_ptr<RecordBlock, BlockClose> block;
    const ControlRecord fresh;
    const ControlRecord* previous = &fresh;
    for (qint32 i = 0; i < count; ++i) {
        if (!block || block->full()) {
            const std::size_t left = expected > std::size_t(i) ? expected - std::size_t(i) : 1;
            block.reset(RecordBlock::open(std::min(left, recordsPerBlock)));
        }
        RecordPtr record = block->place();
        readRecordFields(in, codePage, fresh, *previous, *record, into.password);
        if (!in.ok())
            return errorFor(in.status());
        // Here, so that the designer and the tool read every record alike.
        if (record->kind == ControlKind::GcodeList) // the one kind with defaults, and no call
            applyKindDefaults(*record);
        previous = record.get();
        into.records.push_back(std::move(record));
    }
    readColourTail(in, into.colours);
    return {};
}

// Wide texts are converted while reading: a guess other than the fallback means reading again.
ScreenSetError ScreenSetReader::readGuessingCodePage(QByteArrayView bytes,
                                                     const QByteArray& fallback,
                                                     ScreenSetData& into, QByteArray& used) {
    used = fallback;
    if (bytes.isEmpty())
        return {};
    ScreenSetData data;
    data.colours = into.colours;
    if (ScreenSetError error = ScreenSetReader(CodePage(fallback)).read(bytes, data))
        return error;
    const QByteArray guessed = WindowsCodePages::guessForSet(data.records).value_or(fallback);
    if (guessed != fallback) {
        const ScreenColours colours = into.colours;
        data = ScreenSetData();
        data.colours = colours;
        if (ScreenSetError error = ScreenSetReader(CodePage(guessed)).read(bytes, data))
            return error;
        used = guessed;
    }
    into = std::move(data);
    return {};
}

} // namespace ovra

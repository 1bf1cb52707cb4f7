// Records of one load share a block; each must still live and die on its own, whatever order
// the list, the undo stack and the checks let go of them in.
#include "RecordBlock.h"
#include "Bytes.h"
#include "CodePage.h"
#include "ScreenSetReader.h"
#include "ScreenSetWriter.h"

#include <gtest/gtest.h>

using namespace ovra;

namespace {

ControlRecord numbered(qint32 number) {
    ControlRecord record;
    record.screenNumber = number;
    record.labelText = QByteArray("Label ") + QByteArray::number(number);
    return record;
}

ControlList readBack(const ControlList& records) {
    const CodePage codePage("windows-1252");
    ScreenSetData data;
    const ScreenSetError error =
        ScreenSetReader(codePage).read(ScreenSetWriter::write(records, ScreenColours()), data);
    EXPECT_FALSE(error) << error.detail.toStdString();
    return std::move(data.records);
}

} // namespace

TEST(RecordBlock, RecordsOutliveTheFillerAndEachOtherInAnyOrder) {
    RecordBlock* block = RecordBlock::open(4);
    RecordPtr first = block->place(numbered(1));
    RecordPtr second = block->place(numbered(2));
    RecordPtr third = block->place(numbered(3));
    EXPECT_FALSE(block->full());
    EXPECT_EQ(second.get(), first.get() + 1) << "one allocation, one record after another";

    second.reset(); // before the filler lets go
    block->close(); // with one place never used
    EXPECT_EQ(first->labelText, "Label 1");
    third.reset();
    EXPECT_EQ(first->screenNumber, 1);
    EXPECT_EQ(first->labelText, "Label 1");
    first.reset(); // the last one takes the block with it; the leak checker sees if it does not
}

TEST(RecordBlock, AFullBlockSaysSo) {
    RecordBlock* block = RecordBlock::open(2);
    ControlList records;
    records.push_back(block->place(numbered(1)));
    records.push_back(block->place(numbered(2)));
    EXPECT_TRUE(block->full());
    block->close();
    records.push_back(makeRecord(numbered(3)));
    EXPECT_EQ(records[2]->labelText, "Label 3");
}

TEST(RecordBlock, ALargeLoadComesBackWholeAndAKeptRecordOutlivesTheRest) {
    ControlList written;
    for (qint32 i = 0; i < 10000; ++i) // more than one block's worth
        written.push_back(makeRecord(numbered(i)));
    ControlList loaded = readBack(written);
    ASSERT_EQ(loaded.size(), written.size());
    for (std::size_t i = 0; i < loaded.size(); ++i)
        ASSERT_EQ(*loaded[i], *written[i]) << "record " << i;
    EXPECT_EQ(loaded[1].get(), loaded[0].get() + 1) << "loaded records share blocks";

    RecordPtr kept = std::move(loaded[17]);
    loaded.clear();
    EXPECT_EQ(*kept, *written[17]);
}

#if defined(__SANITIZE_ADDRESS__)
TEST(RecordBlockDeathTest, AReleasedRecordCannotBeReadUnnoticed) {
    RecordBlock* block = RecordBlock::open(2);
    RecordPtr kept = block->place(numbered(1));
    RecordPtr released = block->place(numbered(2));
    block->close();
    const volatile qint32* screen = &released->screenNumber;
    released.reset();
    EXPECT_DEATH(static_cast<void>(*screen), "use-after-poison");
}
#endif

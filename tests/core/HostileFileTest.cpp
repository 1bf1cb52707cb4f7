#include "AllocationCount.h"
#include "Bytes.h"
#include "CodePage.h"
#include "ScreenSetReader.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <limits>

using namespace ovra;
using ovra::test::Bytes;

namespace {

Bytes recordStartingWithName(const Bytes& namePrefix) {
    Bytes file;
    file.i32(1).i32(-1).i32(1).i32(1).raw(namePrefix.bytes());
    return file;
}

// A record, the pointer that holds it and its strings, with room to spare.
constexpr std::size_t oneRecordAtMost = 4096;

} // namespace

struct HostileCase {
    const char* what;
    QByteArray bytes;
    ScreenSetError::Kind expected;
};

class HostileFile : public testing::TestWithParam<HostileCase> {};

// Sizes claimed by the file are never trusted: each case fails at once, reserving and
// allocating no more than one record needs, where the claims run to gigabytes.
TEST_P(HostileFile, FailsFastWithAClearError) {
    const CodePage codePage("windows-1252");
    ScreenSetData data;
    ovra::test::AllocationCount allocations;
    const ScreenSetError error = ScreenSetReader(codePage).read(GetParam().bytes, data);
    EXPECT_LE(allocations.bytes(), oneRecordAtMost) << GetParam().what;
    EXPECT_EQ(error.kind, GetParam().expected) << GetParam().what;
    EXPECT_TRUE(data.records.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileFile,
    testing::Values(
        HostileCase{"ten bytes claiming 2^31-1 records",
                    Bytes().i32(std::numeric_limits<qint32>::max()).raw({1, 2, 3, 4, 5, 6}),
                    ScreenSetError::Kind::UnexpectedEnd},
        HostileCase{"three bytes", Bytes().raw({1, 0, 0}), ScreenSetError::Kind::UnexpectedEnd},
        HostileCase{"string of 4 GB - 2 in the 32-bit form",
                    recordStartingWithName(Bytes().raw({0xFF, 0xFF, 0xFF}).u32(0xFFFFFFFE)),
                    ScreenSetError::Kind::UnexpectedEnd},
        HostileCase{
            "64-bit length within int32 but beyond the file",
            recordStartingWithName(Bytes().raw({0xFF, 0xFF, 0xFF}).u32(0xFFFFFFFF).u64(0x7FFFFFFF)),
            ScreenSetError::Kind::UnexpectedEnd},
        HostileCase{"64-bit length beyond int32",
                    recordStartingWithName(
                        Bytes().raw({0xFF, 0xFF, 0xFF}).u32(0xFFFFFFFF).u64(0x80000000ull)),
                    ScreenSetError::Kind::BadStringLength},
        HostileCase{
            "64-bit length of 2^64-1",
            recordStartingWithName(Bytes().raw({0xFF, 0xFF, 0xFF}).u32(0xFFFFFFFF).u64(~0ull)),
            ScreenSetError::Kind::BadStringLength},
        HostileCase{
            "wide string of 2^31-1 units",
            recordStartingWithName(
                Bytes().raw({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF}).u32(0xFFFFFFFF).u64(0x7FFFFFFF)),
            ScreenSetError::Kind::UnexpectedEnd}),
    ovra::test::NameFromWhat());

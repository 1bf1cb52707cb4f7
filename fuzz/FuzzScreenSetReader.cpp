#include "CodePage.h"
#include "ScreenSetReader.h"
#include "ScreenSetWriter.h"

#include <cstdint>
#include <cstdlib>

// Whatever the bytes, reading must end cleanly; a file that reads must write back and read
// again to the same records.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ovra::CodePage codePage("windows-1252");
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    ovra::ScreenSetData first;
    if (ovra::ScreenSetReader(codePage).read(bytes, first))
        return 0;
    const QByteArray written = ovra::ScreenSetWriter::write(first.records, first.colours);
    ovra::ScreenSetData second;
    if (ovra::ScreenSetReader(codePage).read(written, second) ||
        ovra::ScreenSetWriter::write(second.records, second.colours) != written)
        std::abort();
    return 0;
}

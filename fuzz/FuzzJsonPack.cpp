#include "CodePage.h"
#include "ScreenSetJson.h"
#include "ScreenSetReader.h"
#include "ScreenSetWriter.h"

#include <cstdint>
#include <cstdlib>

namespace {

// What pack makes of a JSON text must read back, dump and pack again to the same bytes.
void checkRoundTrip(const QByteArray& json, const ovra::CodePage& codePage) {
    ovra::ScreenSetData packed;
    if (!ovra::ScreenSetJson::pack(json, codePage, packed).ok)
        return;
    const QByteArray written = ovra::ScreenSetWriter::write(packed.records, packed.colours);
    ovra::ScreenSetData read;
    if (ovra::ScreenSetReader(codePage).read(written, read))
        std::abort();
    ovra::ScreenSetData repacked;
    if (!ovra::ScreenSetJson::pack(ovra::ScreenSetJson::dump(read, codePage), codePage, repacked)
             .ok ||
        ovra::ScreenSetWriter::write(repacked.records, repacked.colours) != written)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ovra::CodePage windows1252("windows-1252");
    static const ovra::CodePage gbk("GBK");
    const QByteArray json(reinterpret_cast<const char*>(data), qsizetype(size));
    checkRoundTrip(json, windows1252);
    checkRoundTrip(json, gbk);
    return 0;
}

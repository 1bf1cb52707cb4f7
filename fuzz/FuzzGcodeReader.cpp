#include "FuzzProgram.h"
#include "GcodeReader.h"

#include <cmath>

namespace {

using ovra::fuzz::require;

bool allFinite(const ovra::GcodeBlock& block) {
    for (const std::optional<double>* word :
         {&block.x, &block.y, &block.z, &block.a, &block.b, &block.c, &block.i, &block.j, &block.k,
          &block.r, &block.f, &block.s, &block.p, &block.q, &block.l, &block.d, &block.h}) {
        if (*word && !std::isfinite(**word))
            return false;
    }
    for (const auto& [index, value] : block.parameterSettings) {
        if (!ovra::ParameterTable::isValidIndex(index) || !std::isfinite(value))
            return false;
    }
    return true;
}

} // namespace

// Whatever the bytes, every line reads to a block of finite numbers or to exactly one error
// that points inside the line, and parameter settings chain from line to line.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ovra::ProgramText program;
    if (!ovra::fuzz::programFrom(data, size, program))
        return 0;
    ovra::GcodeReader reader;
    reader.setBlockDeleteSwitch(size % 2 == 0);
    ovra::ParameterTable parameters;
    ovra::GcodeBlock block;
    for (qint32 index = 0; index < program.lineCount(); ++index) {
        const QByteArrayView line = program.line(index);
        std::vector<ovra::MachineMessage> messages;
        const bool read = reader.read(line, index + 1, parameters, block, messages);
        if (!read) {
            require(messages.size() == 1);
            require(messages.front().line == index + 1);
            require(messages.front().column >= 1 && messages.front().column <= line.size() + 1);
            require(!messages.front().text(ovra::FindingLanguage::English).isEmpty());
            continue;
        }
        require(messages.empty() && allFinite(block));
        for (const auto& [parameter, value] : block.parameterSettings)
            parameters.set(parameter, value);
    }
    return 0;
}

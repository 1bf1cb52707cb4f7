#include "FuzzProgram.h"
#include "ProgramPlanner.h"

#include <cmath>

namespace {

using ovra::fuzz::require;

bool finite(const ovra::AxisValues& values) {
    for (double value : values)
        if (!std::isfinite(value))
            return false;
    return true;
}

// Small limits, so that a loop or a cycle of a million pecks ends quickly.
ovra::MachineSettings fuzzSettings(std::size_t size) {
    ovra::MachineSettings settings;
    settings.maximumMoves = 20000;
    settings.maximumExecutedLines = 20000;
    settings.maximumSubprogramDepth = 6;
    settings.maximumMessages = 200;
    // Some runs ramp, so that the profiles are exercised too.
    if (size % 3 == 0)
        settings.acceleration = {500.0, 500.0, 200.0, std::nullopt, 1000.0, std::nullopt};
    settings.tools.set({1, 6, 50});
    return settings;
}

void checkMoves(const ovra::PlannedProgram& plan, qint32 lineCount) {
    const auto count = qint32(plan.moves().size());
    for (qint32 index = 0; index < count; ++index) {
        const ovra::PlannedMove& move = plan.moves()[std::size_t(index)];
        require(move.line >= 1 && move.line <= lineCount);
        require(move.snapshot < plan.snapshots().size());
        require(move.arc < qint32(plan.arcs().size()));
        require(move.seconds >= 0 && std::isfinite(move.seconds));
        require(finite(move.endPosition()));
        require(std::isfinite(plan.feedOf(index)) && plan.feedOf(index) >= 0);
        // Only a few moves are interpolated: positionAt is per step, not per program.
        if (index % 97 == 0)
            for (double part : {0.0, 0.3, 1.0})
                require(finite(plan.positionAt(index, double(move.seconds) * part)));
    }
}

} // namespace

// Whatever the bytes, planning ends within its limits, and every move, position, time and
// message it gives is sound.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ovra::ProgramText program;
    if (!ovra::fuzz::programFrom(data, size, program))
        return 0;
    const ovra::MachineSettings settings = fuzzSettings(size);
    const ovra::PlannedProgram plan = ovra::ProgramPlanner::plan(program, {}, settings);
    // A line may finish the cycle it is drilling past the limit, by a few moves.
    require(qint64(plan.moves().size()) <= settings.maximumMoves + 16);
    require(plan.messages().size() <= std::size_t(settings.maximumMessages) + 2);
    checkMoves(plan, program.lineCount());
    require(std::isfinite(plan.estimatedSeconds()) && plan.estimatedSeconds() >= 0);
    require(finite(plan.endState().position));
    for (const ovra::AxisExtent& extent : plan.extents())
        require(std::isfinite(extent.minimum) && extent.minimum <= extent.maximum);
    for (const ovra::MachineMessage& message : plan.messages()) {
        require(message.line >= 0 && message.line <= program.lineCount());
        require(!message.text(ovra::FindingLanguage::English).isEmpty());
    }
    // The state at the end carries the next line on, as MDI does.
    const ovra::PlannedProgram next =
        ovra::ProgramPlanner::planLine("G91 G1 X1 F100", plan.endState(), settings);
    require(finite(next.endState().position));
    return 0;
}

#pragma once

#include "SimulatedMachine.h"

#include <QByteArray>
#include <QSize>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <optional>

namespace ovra {

class CodePage;
class ToolArguments;
struct ScreenSetContext;
struct ScreenSetData;

// ovra3screen-tool: screen sets as reviewable JSON and back, for version control and fixtures.
// Output and errors go through the given sinks so that tests can read them. A sink returns
// false when the bytes could not be written; output cut short is then a failure.
class CommandLineTool {
public:
    // diff answers as diff(1) does: 1 when the sets differ, 2 for any trouble.
    enum ExitCode {
        Success = 0,
        BadInput = 1,
        BadCall = 2,
        WarningsOnly = 3,
        SetsDiffer = 1,
        DiffTrouble = 2
    };
    using Sink = std::function<bool(const QByteArray&)>;

    CommandLineTool(Sink out, Sink err) : out(std::move(out)), err(std::move(err)) {}

    int run(const QStringList& arguments);
    static QByteArray usage();
    // One command's help, or the usage of them all when the command is empty.
    static QByteArray helpText(const QString& command);
    // Rendering needs a GUI application object; the others do not.
    static bool needsGui(const QStringList& arguments);
    // Writes to a C stream and flushes, so that a full disk shows at once.
    static Sink streamSink(std::FILE* stream);

private:
    int dump(const ToolArguments& options);
    int pack(const ToolArguments& options);
    int render(const ToolArguments& options);
    int runProgramFor(const ToolArguments& options, std::optional<SimulatedMachine>& machine);
    // Ten simulated days: far beyond any program, and a bound on the render's stepping.
    static constexpr double maximumRenderSeconds = 864000;
    int check(const ToolArguments& options);
    int gcode(const ToolArguments& options);
    int scale(const ToolArguments& options);
    int diff(const ToolArguments& options);
    // The set to compare, refused when it is locked; /dev/null is an empty set where git
    // passes it for a file that is new or gone.
    int loadForDiff(const QString& path, const ToolArguments& options, CodePage& codePage,
                    ScreenSetData& data);
    // render --diff: the new set to draw and the old one to mark its changes from.
    int loadForRenderedDiff(const ToolArguments& options, ScreenSetContext& context,
                            ScreenSetData& drawn, CodePage& olderPage, ScreenSetData& older);
    static std::optional<QSize> screenSize(const ToolArguments& options);
    static QByteArray codePageName(const ToolArguments& options);
    // Reads the input in the page the options name, else in the page guessed from its texts,
    // as the designer does; `codePage` ends as the page it was read in.
    int loadInput(const ToolArguments& options, CodePage& codePage, ScreenSetData& data);
    int loadSet(const QString& path, const ToolArguments& options, CodePage& codePage,
                ScreenSetData& data);
    void notePassword(const ToolArguments& options, const ScreenSetData& data);
    int badInput(const QString& message);
    int badCall(const QString& message);

    Sink out;
    Sink err;
};

} // namespace ovra

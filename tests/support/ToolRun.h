#pragma once

#include "CommandLineTool.h"

#include <QByteArray>
#include <QStringList>

namespace ovra::test {

// What one call of ovra3screen-tool printed and how it exited.
struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

inline ToolRun runTool(const QStringList& arguments) {
    ToolRun run;
    CommandLineTool tool(
        [&](const QByteArray& b) {
            run.out += b;
            return true;
        },
        [&](const QByteArray& b) {
            run.err += b;
            return true;
        });
    run.exitCode = tool.run(arguments);
    return run;
}

} // namespace ovra::test

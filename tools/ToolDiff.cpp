// ovra3screen-tool diff: two versions of a set compared control by control, also as git's diff
// driver.
#include "CommandLineTool.h"

#include "CodePage.h"
#include "DiffReport.h"
#include "ScreenSetContext.h"
#include "ScreenSetData.h"
#include "ScreenSetFile.h"
#include "SetDiff.h"
#include "ToolArguments.h"

namespace ovra {

namespace {

const QString devNull = QStringLiteral("/dev/null");

// The files to compare and the names to show them by. git hands the driver temporary copies
// of what it compares, so the names come from the path it gives, as its own diff shows them.
struct DiffFiles {
    QString before;
    QString after;
    QString beforeName;
    QString afterName;
};

DiffFiles filesOf(const ToolArguments& options) {
    const QStringList& operands = options.operands;
    if (!options.gitDriver)
        return {operands[0], operands[1], operands[0], operands[1]};
    const QString& path = operands[0];
    const QString& newPath = operands.size() == 9 ? operands[7] : path;
    DiffFiles files{operands[1], operands[4], QStringLiteral("a/") + path,
                    QStringLiteral("b/") + newPath};
    if (files.before == devNull)
        files.beforeName = devNull;
    if (files.after == devNull)
        files.afterName = devNull;
    return files;
}

} // namespace

int CommandLineTool::loadForDiff(const QString& path, const ToolArguments& options,
                                 CodePage& codePage, ScreenSetData& data) {
    if (options.gitDriver && path == devNull)
        return Success;
    if (loadSet(path, options, codePage, data))
        return BadInput;
    if (data.password) {
        err("ovra3screen-tool: " + path.toUtf8() +
            " is locked with a password: sets are compared only when neither is locked "
            "(dump shows a locked set's contents)\n");
        return BadInput;
    }
    return Success;
}

int CommandLineTool::loadForRenderedDiff(const ToolArguments& options, ScreenSetContext& context,
                                         ScreenSetData& drawn, CodePage& olderPage,
                                         ScreenSetData& older) {
    if (loadForDiff(options.input, options, olderPage, older) ||
        loadForDiff(options.diff, options, context.codePage, drawn))
        return BadInput;
    context.screenSetFolder = ScreenSetFile::folderOf(options.diff);
    return Success;
}

int CommandLineTool::diff(const ToolArguments& options) {
    const QString format = options.format.isEmpty() ? QStringLiteral("text") : options.format;
    if (format != QLatin1String("text") && format != QLatin1String("json"))
        return badCall(QStringLiteral("--format takes text or json"));
    const DiffFiles files = filesOf(options);
    CodePage beforePage(codePageName(options));
    CodePage afterPage(codePageName(options));
    ScreenSetData before;
    ScreenSetData after;
    if (loadForDiff(files.before, options, beforePage, before) ||
        loadForDiff(files.after, options, afterPage, after))
        return DiffTrouble;
    const SetDiff difference = SetDiff::compare(before, beforePage, after, afterPage);
    const DiffReport report(difference, {files.beforeName, before, beforePage},
                            {files.afterName, after, afterPage});
    QByteArray output = format == QLatin1String("json") ? report.json() : report.text();
    if (options.gitDriver && format == QLatin1String("text"))
        output.prepend("diff --ovra3screen " + files.beforeName.toUtf8() + ' ' +
                       files.afterName.toUtf8() + '\n');
    if (!out(output)) {
        badInput(QStringLiteral("cannot write to standard output"));
        return DiffTrouble;
    }
    // git takes any status but 0 from a diff driver for a failure of the driver.
    if (options.gitDriver)
        return Success;
    return difference.same() ? Success : SetsDiffer;
}

} // namespace ovra

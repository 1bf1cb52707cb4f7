#include "CommandLineTool.h"

#include "CheckReport.h"
#include "CodePage.h"
#include "DiffOverlay.h"
#include "GcodeReport.h"
#include "KindRegistry.h"
#include "PreviewTextMeasure.h"
#include "ProgramPlanner.h"
#include "RegularFile.h"
#include "ScreenRenderer.h"
#include "ScreenSetContext.h"
#include "ScreenSetErrorText.h"
#include "ScreenSetFile.h"
#include "ScreenSetJson.h"
#include "ScreenSetReader.h"
#include "ScreenSetWriter.h"
#include "SetChecker.h"
#include "SetDiff.h"
#include "SimulationFile.h"
#include "ToolArguments.h"
#include "ToolCommands.h"

#include "ApplicationVersion.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QLocale>

#include <cerrno>

namespace ovra {

QByteArray CommandLineTool::usage() {
    return ToolCommands::usage();
}

int CommandLineTool::badInput(const QString& message) {
    err("ovra3screen-tool: " + message.toUtf8() + '\n');
    return BadInput;
}

int CommandLineTool::badCall(const QString& message) {
    err("ovra3screen-tool: " + message.toUtf8() + "\n\n" + usage());
    return BadCall;
}

int CommandLineTool::run(const QStringList& arguments) {
    ToolArguments options;
    if (const QString wrong = options.parse(arguments); !wrong.isEmpty())
        return badCall(wrong);
    if (options.help)
        return out(helpText(options.command)) ? Success : BadInput;
    if (options.version)
        return out(QByteArray("ovra3screen-tool ") + applicationVersion + '\n') ? Success
                                                                                : BadInput;
    if (options.command == QLatin1String("dump"))
        return dump(options);
    if (options.command == QLatin1String("pack"))
        return pack(options);
    if (options.command == QLatin1String("check"))
        return check(options);
    if (options.command == QLatin1String("gcode"))
        return gcode(options);
    if (options.command == QLatin1String("scale"))
        return scale(options);
    if (options.command == QLatin1String("diff"))
        return diff(options);
    return render(options);
}

QByteArray CommandLineTool::helpText(const QString& command) {
    const ToolCommand* shape = ToolCommands::find(command);
    return shape ? ToolCommands::helpOf(*shape) : usage();
}

bool CommandLineTool::needsGui(const QStringList& arguments) {
    // The checks measure texts in the previews' fonts.
    return arguments.value(0) == QLatin1String("render") ||
           arguments.value(0) == QLatin1String("check");
}

CommandLineTool::Sink CommandLineTool::streamSink(std::FILE* stream) {
    return [stream](const QByteArray& bytes) {
        const std::size_t size = std::size_t(bytes.size());
        const bool written = std::fwrite(bytes.constData(), 1, size, stream) == size;
        return std::fflush(stream) == 0 && written;
    };
}

QByteArray CommandLineTool::codePageName(const ToolArguments& options) {
    return options.codePage.isEmpty() ? CodePage::defaultNameFor(QLocale::system())
                                      : options.codePage.toLatin1();
}

int CommandLineTool::loadInput(const ToolArguments& options, CodePage& codePage,
                               ScreenSetData& data) {
    if (const int failed = loadSet(options.input, options, codePage, data))
        return failed;
    notePassword(options, data);
    return Success;
}

int CommandLineTool::loadSet(const QString& path, const ToolArguments& options, CodePage& codePage,
                             ScreenSetData& data) {
    if (!codePage.isValid())
        return badInput(
            QStringLiteral("unknown code page %1").arg(QString::fromLatin1(codePage.name())));
    QByteArray used = codePage.name();
    const ScreenSetError error =
        options.codePage.isEmpty()
            ? ScreenSetFile::loadGuessingCodePage(path, codePage.name(), data, used)
            : ScreenSetFile::load(path, codePage, data);
    if (error) {
        const QString reason = error.kind == ScreenSetError::Kind::FileSystem
                                   ? error.detail
                                   : screenSetErrorText(error);
        return badInput(QStringLiteral("%1: %2").arg(path, reason));
    }
    if (used != codePage.name())
        codePage = CodePage(used);
    return Success;
}

// Said on every dump and render, so nobody takes the password for a protection of the set.
void CommandLineTool::notePassword(const ToolArguments& options, const ScreenSetData& data) {
    if (data.password)
        err("ovra3screen-tool: " + options.input.toUtf8() +
            " has a password; it only guards against casual edits in the designer, is stored "
            "in plain text in the file and does not protect its contents.\n");
}

int CommandLineTool::dump(const ToolArguments& options) {
    CodePage codePage(codePageName(options));
    ScreenSetData data;
    if (const int failed = loadInput(options, codePage, data))
        return failed;
    errno = 0;
    if (!out(ScreenSetJson::dump(data, codePage))) {
        const int cause = errno;
        return badInput(QStringLiteral("cannot write to standard output: %1")
                            .arg(cause ? qt_error_string(cause) : QStringLiteral("write failed")));
    }
    return Success;
}

int CommandLineTool::pack(const ToolArguments& options) {
    QByteArray json;
    if (const ScreenSetError error = ScreenSetFile::readBytes(options.input, json))
        return badInput(QStringLiteral("%1: %2").arg(options.input, error.detail));
    QByteArray name = options.codePage.toLatin1();
    if (name.isEmpty())
        name = ScreenSetJson::codePageNameIn(json);
    if (name.isEmpty())
        name = CodePage::defaultNameFor(QLocale::system());
    const CodePage codePage(name);
    if (!codePage.isValid())
        return badInput(QStringLiteral("unknown code page %1").arg(QString::fromLatin1(name)));
    QByteArray set;
    if (const auto result = ScreenSetJson::packSetBytes(json, codePage, set); !result.ok)
        return badInput(QStringLiteral("%1: %2").arg(options.input, result.error));
    json = QByteArray();
    if (const ScreenSetError error = ScreenSetFile::saveBytes(options.output, set))
        return badInput(QStringLiteral("%1: cannot write: %2").arg(options.output, error.detail));
    return Success;
}

} // namespace ovra

namespace ovra {

namespace {
const QString sizeExpected = QStringLiteral("--size takes WIDTHxHEIGHT, each 1 to 8192");
} // namespace

std::optional<QSize> CommandLineTool::screenSize(const ToolArguments& options) {
    if (options.size.isEmpty())
        return QSize(1024, 768);
    const QStringList parts = options.size.toLower().split(QLatin1Char('x'));
    bool widthOk = false;
    bool heightOk = false;
    const QSize size(parts.value(0).toInt(&widthOk), parts.value(1).toInt(&heightOk));
    if (parts.size() != 2 || !widthOk || !heightOk || size.width() < 1 || size.height() < 1 ||
        size.width() > 8192 || size.height() > 8192)
        return std::nullopt;
    return size;
}

int CommandLineTool::check(const ToolArguments& options) {
    const std::optional<QSize> size = screenSize(options);
    if (!size)
        return badCall(sizeExpected);
    const QString format = options.format.isEmpty() ? QStringLiteral("text") : options.format;
    if (format != QLatin1String("text") && format != QLatin1String("json") &&
        format != QLatin1String("sarif"))
        return badCall(QStringLiteral("--format takes text, json or sarif"));
    ScreenSetContext context(codePageName(options));
    ScreenSetData data;
    if (const int failed = loadInput(options, context.codePage, data))
        return failed;
    context.screenSetFolder = ScreenSetFile::folderOf(options.input);
    const PreviewTextMeasure measure;
    const std::vector<SetFinding> findings =
        SetChecker(context, *size, KindRegistry::facts(), &measure).check(data.records);
    const CheckReport report(options.input, findings);
    const QByteArray output = format == QLatin1String("json")    ? report.json()
                              : format == QLatin1String("sarif") ? report.sarif()
                                                                 : report.text();
    if (!out(output))
        return badInput(QStringLiteral("cannot write to standard output"));
    return report.exitCode();
}

// The set's simulation file gives the OEM tables; cycle start at 0, then steps of one frame of
// a 60 Hz display up to the moment asked for, as the trial run advances.
int CommandLineTool::runProgramFor(const ToolArguments& options,
                                   std::optional<SimulatedMachine>& machine) {
    if (options.program.isEmpty())
        return badCall(QStringLiteral("--at needs --program"));
    bool atOk = true;
    const double at = options.at.isEmpty() ? 0.0 : options.at.toDouble(&atOk);
    if (!atOk || !(at >= 0) || at > maximumRenderSeconds)
        return badCall(QStringLiteral("--at takes seconds from 0 to %1").arg(maximumRenderSeconds));
    SimulationFile::Setup setup = SimulationFile::setupBeside(options.input);
    bool broken = false;
    for (const MachineMessage& message : setup.messages) {
        err(GcodeReport::messageLine(SimulationFile::pathBeside(options.input), message).toUtf8());
        broken = broken || message.severity() == FindingSeverity::Error;
    }
    if (broken)
        return BadInput;
    auto text = std::make_shared<ProgramText>();
    if (const auto refused = ProgramText::load(options.program, *text))
        return badInput(QStringLiteral("%1 [%2]").arg(refused->text(FindingLanguage::English),
                                                      refused->codeName()));
    MachineSettings settings;
    settings.tools = std::move(setup.tools);
    machine.emplace(std::move(settings), std::move(setup.tables));
    machine->loadProgram(text, QFileInfo(options.program).fileName());
    if (const PlannedProgram* plan = machine->program()) {
        for (const MachineMessage& message : plan->messages())
            err(GcodeReport::messageLine(options.program, message).toUtf8());
    }
    machine->cycleStart();
    constexpr double frame = 1.0 / 60;
    double done = 0;
    for (; done + frame <= at; done += frame)
        machine->step(frame);
    machine->step(at - done);
    return Success;
}

int CommandLineTool::render(const ToolArguments& options) {
    bool screenOk = false;
    const qint32 screen = options.screen.toInt(&screenOk);
    if (!screenOk)
        return badCall(QStringLiteral("--screen takes an integer"));
    const std::optional<QSize> size = screenSize(options);
    if (!size)
        return badCall(sizeExpected);
    ScreenSetContext context(codePageName(options));
    ScreenSetData data;
    CodePage olderPage(codePageName(options));
    ScreenSetData older;
    if (!options.diff.isEmpty()) {
        if (const int failed = loadForRenderedDiff(options, context, data, olderPage, older))
            return failed;
    } else if (const int failed = loadInput(options, context.codePage, data)) {
        return failed;
    } else {
        context.screenSetFolder = ScreenSetFile::folderOf(options.input);
    }
    std::optional<SimulatedMachine> machine;
    if (!options.program.isEmpty() || !options.at.isEmpty()) {
        if (const int failed = runProgramFor(options, machine))
            return failed;
    }
    QByteArray png;
    QBuffer buffer(&png);
    const SimulatedMachine* shown = machine ? &*machine : nullptr;
    QImage image = ScreenRenderer::render(data, context, screen, *size, shown);
    if (!options.diff.isEmpty()) {
        const SetDiff difference = SetDiff::compare(older, olderPage, data, context.codePage);
        DiffOverlay(difference, older.records, data.records).paint(image, screen);
    }
    if (!image.save(&buffer, "PNG"))
        return badInput(QStringLiteral("%1: cannot encode the picture").arg(options.output));
    if (const QString reason = RegularFile::replace(options.output, png); !reason.isEmpty())
        return badInput(QStringLiteral("%1: cannot write: %2").arg(options.output, reason));
    return Success;
}

} // namespace ovra

namespace ovra {

int CommandLineTool::gcode(const ToolArguments& options) {
    const QString format = options.format.isEmpty() ? QStringLiteral("text") : options.format;
    if (format != QLatin1String("text") && format != QLatin1String("json"))
        return badCall(QStringLiteral("--format takes text or json"));
    ProgramText text;
    if (const auto refused = ProgramText::load(options.input, text))
        return badInput(QStringLiteral("%1 [%2]").arg(refused->text(FindingLanguage::English),
                                                      refused->codeName()));
    const PlannedProgram program = ProgramPlanner::plan(text, {}, MachineSettings{});
    const GcodeReport report(options.input, text.lineCount(), program);
    if (!out(format == QLatin1String("json") ? report.json() : report.text()))
        return badInput(QStringLiteral("cannot write to standard output"));
    return report.exitCode();
}

} // namespace ovra

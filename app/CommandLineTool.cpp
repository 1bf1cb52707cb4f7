/*
 * Implements the command-line tool's dump, pack and render commands for screen-set files. run
 * parses the arguments into Options, then either prints help or dispatches on the command word and
 * on which options are present. Each command picks a code page, loads or packs the set and writes
 * its result. A wrong call prints a message and the usage text and returns BadCall. Unreadable or
 * invalid files print only a message and return BadInput. needsGui tells from the arguments
 * whether rendering is asked for.
 */
#include "CommandLineTool.h"

#include "CodePage.h"
#include "ScreenRenderer.h"
#include "ScreenSetContext.h"
#include "ScreenSetFile.h"
#include "ScreenSetJson.h"
#include "ScreenSetReader.h"
#include "ScreenSetWriter.h"

#include <QFile>
#include <QImage>
#include <QLocale>
#include <QSaveFile>

namespace ovra {

QByteArray CommandLineTool::usage() {
    return "Usage:\n"
           "  ovra3screen-tool dump FILE [--codepage NAME]\n"
           "      Print the screen set FILE as UTF-8 JSON.\n"
           "  ovra3screen-tool pack JSON -o FILE [--codepage NAME]\n"
           "      Write the screen set described by JSON to FILE.\n"
           "  ovra3screen-tool render FILE --screen N -o OUT.png [--size WxH] [--codepage NAME]\n"
           "      Draw screen N with the persistent controls as the designer shows it\n"
           "      (default size 1024x768).\n"
           "  ovra3screen-tool --help\n"
           "\n"
           "NAME is a code page such as windows-1252 or GBK; the default follows the\n"
           "system language (GBK for Chinese, windows-1252 otherwise). pack takes the\n"
           "code page the JSON names unless --codepage is given.\n";
}

// Prefixed with the tool's name and ended with a newline; returns BadInput so callers can return
// it directly.
int CommandLineTool::badInput(const QString& message) {
    err("ovra3screen-tool: " + message.toUtf8() + '\n');
    return BadInput;
}

// Also prints the usage text after a blank line, since the call itself was wrong.
int CommandLineTool::badCall(const QString& message) {
    err("ovra3screen-tool: " + message.toUtf8() + "\n\n" + usage());
    return BadCall;
}

bool CommandLineTool::parse(const QStringList& arguments, Options& options) {
    QStringList positional;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // An option that needs a value takes the next argument only when one exists. A trailing
        // --codepage with nothing after it falls through to the check below and is rejected as
        // incomplete.
        const bool hasValue = i + 1 < arguments.size();
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            options.help = true;
        } else if (argument == QLatin1String("--codepage") && hasValue) {
            options.codePage = arguments[++i].toLatin1();
        } else if (argument == QLatin1String("--screen") && hasValue) {
            options.screen = arguments[++i];
        } else if (argument == QLatin1String("--size") && hasValue) {
            options.size = arguments[++i];
        } else if (argument == QLatin1String("-o") && hasValue) {
            options.output = arguments[++i];
        } else if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            badCall(QStringLiteral("unknown or incomplete option %1").arg(argument));
            return false;
        } else {
            positional << argument;
        }
    }
    // --help wins even with missing or extra positional arguments, but an unknown option has
    // already failed above.
    if (options.help)
        return true;
    // Exactly a command word and one file are required; for example, "dump a.set b.set" is
    // rejected here.
    if (positional.size() != 2) {
        badCall(QStringLiteral("expected a command and one file"));
        return false;
    }
    options.command = positional[0];
    options.input = positional[1];
    return true;
}

int CommandLineTool::run(const QStringList& arguments) {
    Options options;
    // parse has already printed the reason.
    if (!parse(arguments, options))
        return BadCall;
    if (options.help) {
        out(usage());
        return Success;
    }
    // Dispatch also checks the options each command needs: dump must have no -o, pack needs -o,
    // and render needs -o and --screen. Any other combination is a bad call.
    if (options.command == QLatin1String("dump") && options.output.isEmpty())
        return dump(options);
    if (options.command == QLatin1String("pack") && !options.output.isEmpty())
        return pack(options);
    if (options.command == QLatin1String("render") && !options.output.isEmpty() &&
        !options.screen.isEmpty())
        return render(options);
    return badCall(QStringLiteral("unknown command or wrong options for %1").arg(options.command));
}

bool CommandLineTool::needsGui(const QStringList& arguments) {
    // Only the first argument is checked, so rendering is detected here only when the command word
    // comes before every option.
    return arguments.value(0) == QLatin1String("render");
}

int CommandLineTool::dump(const Options& options) {
    // With no --codepage, the system locale picks the default page.
    const QByteArray name =
        options.codePage.isEmpty() ? CodePage::defaultNameFor(QLocale::system()) : options.codePage;
    const CodePage codePage(name);
    if (!codePage.isValid())
        return badInput(QStringLiteral("unknown code page %1").arg(QString::fromLatin1(name)));
    ScreenSetData data;
    if (const ScreenSetError error = ScreenSetFile::load(options.input, codePage, data)) {
        // File-system errors report their detail alone; other errors report their full message.
        const QString reason =
            error.kind == ScreenSetError::Kind::FileSystem ? error.detail : error.message();
        return badInput(QStringLiteral("%1: %2").arg(options.input, reason));
    }
    QByteArray json;
    if (const auto result = ScreenSetJson::dump(data, codePage, json); !result.ok)
        return badInput(QStringLiteral("%1: %2").arg(options.input, result.error));
    out(json);
    return Success;
}

int CommandLineTool::pack(const Options& options) {
    QByteArray json;
    // Any read error is reported by its detail alone.
    if (const ScreenSetError error = ScreenSetFile::readBytes(options.input, json))
        return badInput(QStringLiteral("%1: %2").arg(options.input, error.detail));
    // Code page order: --codepage first, then the page the JSON names, then the system default.
    QByteArray name = options.codePage;
    if (name.isEmpty())
        name = ScreenSetJson::codePageNameIn(json);
    if (name.isEmpty())
        name = CodePage::defaultNameFor(QLocale::system());
    const CodePage codePage(name);
    if (!codePage.isValid())
        return badInput(QStringLiteral("unknown code page %1").arg(QString::fromLatin1(name)));
    ScreenSetData data;
    if (const auto result = ScreenSetJson::pack(json, codePage, data); !result.ok)
        return badInput(QStringLiteral("%1: %2").arg(options.input, result.error));
    // The set is written only after the whole JSON has packed without error.
    if (const ScreenSetError error =
            ScreenSetFile::save(options.output, data.records, data.colours))
        return badInput(QStringLiteral("%1: cannot write: %2").arg(options.output, error.detail));
    return Success;
}

} // namespace ovra

namespace ovra {

int CommandLineTool::render(const Options& options) {
    bool screenOk = false;
    // Any integer is accepted here, negative ones included.
    const qint32 screen = options.screen.toInt(&screenOk);
    if (!screenOk)
        return badCall(QStringLiteral("--screen takes an integer"));
    QSize size(1024, 768);
    if (!options.size.isEmpty()) {
        // Lower-cased so 800X600 reads like 800x600. A value such as 800x600x2 splits into three
        // parts and is rejected, as are 0x600 and 9000x600.
        const QStringList parts = options.size.toLower().split(QLatin1Char('x'));
        bool widthOk = false;
        bool heightOk = false;
        // value() gives an empty string for a missing part, and its toInt fails, so a bare 800 is
        // caught through heightOk.
        size = QSize(parts.value(0).toInt(&widthOk), parts.value(1).toInt(&heightOk));
        if (parts.size() != 2 || !widthOk || !heightOk || size.width() < 1 || size.height() < 1 ||
            size.width() > 8192 || size.height() > 8192)
            return badCall(QStringLiteral("--size takes WIDTHxHEIGHT, each 1 to 8192"));
    }
    const QByteArray name =
        options.codePage.isEmpty() ? CodePage::defaultNameFor(QLocale::system()) : options.codePage;
    // Carries the code page for decoding and, below, the folder that images are read from.
    ScreenSetContext context(name);
    if (!context.codePage.isValid())
        return badInput(QStringLiteral("unknown code page %1").arg(QString::fromLatin1(name)));
    ScreenSetData data;
    if (const ScreenSetError error = ScreenSetFile::load(options.input, context.codePage, data)) {
        const QString reason =
            error.kind == ScreenSetError::Kind::FileSystem ? error.detail : error.message();
        return badInput(QStringLiteral("%1: %2").arg(options.input, reason));
    }
    // Images are looked up in the input file's folder, as adopt does for a set opened in the
    // designer.
    context.screenSetFolder = ScreenSetFile::folderOf(options.input);
    const QImage image = ScreenRenderer::render(data, context, screen, size);
    // QSaveFile writes to a temporary file and replaces the output only on commit, so a failed
    // render leaves any existing output file as it was.
    QSaveFile file(options.output);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
        return badInput(
            QStringLiteral("%1: cannot write: %2").arg(options.output, file.errorString()));
    return Success;
}

} // namespace ovra

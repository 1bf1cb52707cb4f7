#include "ToolCommands.h"

#include <array>

namespace ovra {

namespace {

const char notes[] = "NAME is a code page such as windows-1252 or GBK. Without --codepage the\n"
                     "page is guessed from the set's own texts, as the designer does, and when\n"
                     "the guess is unsure follows the system language (GBK for Chinese,\n"
                     "windows-1252 otherwise); dump names the page it used. pack takes the\n"
                     "code page the JSON names unless --codepage is given. A text whose bytes the\n"
                     "code page cannot show as a string is written {\"bytes\": \"<hex>\"}.\n"
                     "\n"
                     "Exit status: 0 on success, 1 when a file cannot be read or written,\n"
                     "2 for a wrong call. check also exits 1 when it finds errors and 3 when it\n"
                     "finds warnings but no errors; notes alone leave it at 0. gcode exits 1\n"
                     "when the program has errors; its warnings and notes leave it at 0.\n"
                     "diff exits 0 when the sets are the same, 1 when they differ and 2 when a\n"
                     "file cannot be read or is locked with a password; with --git-driver it\n"
                     "exits 0 whether they differ or not, as git expects of a diff driver.\n";

} // namespace

std::span<const ToolCommand> ToolCommands::all() {
    static const std::array<ToolCommand, 7> commands{{
        {"dump",
         "dump FILE [--codepage NAME]",
         "Print the screen set FILE as UTF-8 JSON.",
         "  --codepage NAME  code page of the set's texts, such as windows-1252 or GBK\n",
         {QStringLiteral("--codepage")},
         {}},
        {"pack",
         "pack JSON -o FILE [--codepage NAME]",
         "Write the screen set described by JSON to FILE.",
         "  -o FILE          the screen set to write; a device, a pipe or a folder is\n"
         "                   never replaced\n"
         "  --codepage NAME  code page of the texts (default: the one the JSON names)\n",
         {QStringLiteral("-o"), QStringLiteral("--codepage")},
         {QStringLiteral("-o")}},
        {"render",
         "render FILE --screen N -o OUT.png [--size WxH] [--codepage NAME]\n"
         "       [--program PROGRAM [--at SECONDS]] [--diff NEW]",
         "Draw screen N with the persistent controls as the designer shows it\n"
         "(default size 1024x768). With a program, cycle start is pressed at time 0\n"
         "and the screen is drawn as the controller shows it SECONDS later.",
         "  --screen N       the screen number to draw\n"
         "  -o OUT.png       the picture to write\n"
         "  --size WxH       width and height in pixels, each 1 to 8192\n"
         "  --codepage NAME  code page of the set's texts\n"
         "  --program FILE   a G-code program the simulated machine runs\n"
         "  --at SECONDS     the moment to draw, from 0 (default 0)\n"
         "  --diff NEW       draw screen N of the set NEW instead, marking what changed\n"
         "                   from FILE: added controls outlined in green, removed ones\n"
         "                   as red ghosts, moved or changed ones in amber with an arrow\n"
         "                   from the old place\n",
         {QStringLiteral("--screen"), QStringLiteral("-o"), QStringLiteral("--size"),
          QStringLiteral("--codepage"), QStringLiteral("--program"), QStringLiteral("--at"),
          QStringLiteral("--diff")},
         {QStringLiteral("--screen"), QStringLiteral("-o")}},
        {"check",
         "check FILE [--size WxH] [--codepage NAME] [--format text|json|sarif]",
         "Check the screen set FILE for what would fail or look wrong on the\n"
         "controller (default size 1024x768). Text lines read\n"
         "FILE:SCREEN:CONTROL: SEVERITY CODE MESSAGE.",
         "  --size WxH       the controller's screen size, each 1 to 8192\n"
         "  --codepage NAME  code page of the set's texts\n"
         "  --format F       text (default), json or sarif (SARIF 2.1.0)\n",
         {QStringLiteral("--size"), QStringLiteral("--codepage"), QStringLiteral("--format")},
         {}},
        {"gcode",
         "gcode PROGRAM [--format text|json]",
         "Read and plan the G-code PROGRAM as the simulated machine runs it. Text\n"
         "lines read PROGRAM:LINE:COLUMN: SEVERITY: MESSAGE [CODE], then the line\n"
         "and segment counts, the estimated run time and the extents.",
         "  --format F       text (default) or json\n",
         {QStringLiteral("--format")},
         {}},
        {"diff",
         "diff OLD NEW [--format text|json] [--codepage NAME]\n"
         "  ovra3screen-tool diff --git-driver PATH OLD-FILE OLD-HEX OLD-MODE\n"
         "                        NEW-FILE NEW-HEX NEW-MODE [NEW-PATH MESSAGE]",
         "Compare two screen sets control by control: the controls added, removed,\n"
         "moved, resized, changed (each field with its old and new value) and moved\n"
         "in the drawing order, the changed colours, and a summary line. Controls\n"
         "pair by kind and screen, then by what they share: identical records,\n"
         "captions, function, hot key and overlap, whatever their order in the file.",
         "  --format F       text (default) or json\n"
         "  --codepage NAME  code page of both sets' texts (default: each set's own)\n"
         "  --git-driver     take the arguments git passes to GIT_EXTERNAL_DIFF or\n"
         "                   diff.<driver>.command; /dev/null is an empty set\n",
         {QStringLiteral("--format"), QStringLiteral("--codepage"), QStringLiteral("--git-driver")},
         {}},
        {"scale",
         "scale FILE --to WxH [--from WxH] -o OUT",
         "Move the screen set FILE to another screen size: every control of every\n"
         "screen is scaled, each edge rounded on its own so that controls that touched\n"
         "still touch and aligned edges stay aligned.",
         "  --to WxH         the new screen size, each 1 to 8192\n"
         "  --from WxH       the size the set is designed for (default: the smallest of\n"
         "                   800x600, 1024x768, 1366x768, 1280x1024 and 1920x1080\n"
         "                   that holds every control)\n"
         "  -o OUT           the scaled set to write; a device, a pipe or a folder is\n"
         "                   never replaced\n",
         {QStringLiteral("--to"), QStringLiteral("--from"), QStringLiteral("-o")},
         {QStringLiteral("--to"), QStringLiteral("-o")}},
    }};
    return commands;
}

const ToolCommand* ToolCommands::find(const QString& name) {
    for (const ToolCommand& command : all()) {
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

QByteArray ToolCommands::usage() {
    QByteArray text = "Usage:\n";
    for (const ToolCommand& command : all()) {
        text += QByteArray("  ovra3screen-tool ") + command.synopsis + '\n';
        text += "      " + QByteArray(command.summary).replace("\n", "\n      ") + '\n';
    }
    text += "  ovra3screen-tool help COMMAND\n"
            "      Explain one command and its options.\n"
            "  ovra3screen-tool --help | --version\n"
            "\n";
    return text + notes;
}

QByteArray ToolCommands::helpOf(const ToolCommand& command) {
    QByteArray text = QByteArray("Usage: ovra3screen-tool ") + command.synopsis + "\n\n";
    text += QByteArray(command.summary) + "\n\nOptions:\n" + command.options;
    return text + '\n' + notes;
}

} // namespace ovra

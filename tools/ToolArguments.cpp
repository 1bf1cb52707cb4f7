#include "ToolArguments.h"

#include "ToolCommands.h"

#include <QCommandLineParser>

#include <array>

namespace ovra {

namespace {

// Options that carry a value, as the user writes them and where ToolArguments keeps them.
struct ValueOption {
    const char* shown;
    const char* name;
    QString ToolArguments::*field;
};

const std::array<ValueOption, 10> valueOptions{{
    {"-o", "o", &ToolArguments::output},
    {"--codepage", "codepage", &ToolArguments::codePage},
    {"--screen", "screen", &ToolArguments::screen},
    {"--size", "size", &ToolArguments::size},
    {"--format", "format", &ToolArguments::format},
    {"--program", "program", &ToolArguments::program},
    {"--at", "at", &ToolArguments::at},
    {"--to", "to", &ToolArguments::to},
    {"--from", "from", &ToolArguments::from},
    {"--diff", "diff", &ToolArguments::diff},
}};

QString bareName(const QString& argument) {
    const int dashes = argument.startsWith(QLatin1String("--")) ? 2 : 1;
    return argument.section(QLatin1Char('='), 0, 0).mid(dashes);
}

bool isOption(const QString& argument) {
    return argument.startsWith(QLatin1Char('-')) && argument.size() > 1;
}

// The option as the user typed it, for a message that names it.
QString spelledAs(const QString& name, const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (isOption(argument) && bareName(argument) == name)
            return argument.section(QLatin1Char('='), 0, 0);
    }
    return QLatin1String("--") + name;
}

} // namespace

QString ToolArguments::parseFailure(const QCommandLineParser& parser,
                                    const QStringList& arguments) const {
    if (!parser.unknownOptionNames().isEmpty())
        return QStringLiteral("unknown option %1")
            .arg(spelledAs(parser.unknownOptionNames().constFirst(), arguments));
    // An option can only lack its value at the very end.
    const QString last = arguments.value(arguments.size() - 1);
    for (const ValueOption& option : valueOptions) {
        if (isOption(last) && bareName(last) == QLatin1String(option.name))
            return QStringLiteral("option %1 needs a value").arg(last);
    }
    return parser.errorText();
}

QString ToolArguments::takeOptions(const QCommandLineParser& parser) {
    for (const ValueOption& option : valueOptions) {
        const QStringList values = parser.values(QLatin1String(option.name));
        const QString shown = QLatin1String(option.shown);
        if (values.size() > 1)
            return QStringLiteral("option %1 is given twice").arg(shown);
        if (values.size() == 1 && values.constFirst().isEmpty())
            return QStringLiteral("option %1 needs a value").arg(shown);
        if (values.size() == 1) {
            given << shown;
            this->*option.field = values.constFirst();
        }
    }
    return {};
}

QString ToolArguments::takeHelpCommand(const QStringList& positional) {
    help = true;
    if (positional.size() > 2)
        return QStringLiteral("help takes one command");
    if (!given.isEmpty())
        return QStringLiteral("help does not take %1").arg(given.constFirst());
    command = positional.value(1);
    if (!command.isEmpty() && !ToolCommands::find(command))
        return QStringLiteral("unknown command %1").arg(command);
    return {};
}

QString ToolArguments::checkOptionsOfCommand() const {
    const ToolCommand* shape = ToolCommands::find(command);
    if (!shape)
        return QStringLiteral("unknown command %1").arg(command);
    for (const QString& option : given) {
        if (!shape->takes.contains(option))
            return QStringLiteral("%1 does not take %2").arg(command, option);
    }
    for (const QString& option : shape->needs) {
        if (!given.contains(option))
            return QStringLiteral("%1 needs %2").arg(command, option);
    }
    return {};
}

QString ToolArguments::parse(const QStringList& arguments) {
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption versionOption(QStringLiteral("version"));
    const QCommandLineOption gitDriverOption(QStringLiteral("git-driver"));
    QCommandLineParser parser;
    // -o is the only short option; -help and --help, -version and --version mean the same.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(helpOption);
    parser.addOption(versionOption);
    parser.addOption(gitDriverOption);
    for (const ValueOption& option : valueOptions)
        parser.addOption(
            QCommandLineOption(QLatin1String(option.name), {}, QStringLiteral("value")));
    if (!parser.parse(QStringList{QStringLiteral("ovra3screen-tool")} + arguments))
        return parseFailure(parser, arguments);
    if (const QString wrong = takeOptions(parser); !wrong.isEmpty())
        return wrong;
    const QStringList positional = parser.positionalArguments();
    if (positional.value(0) == QLatin1String("help"))
        return takeHelpCommand(positional);
    if (parser.isSet(helpOption)) {
        help = true;
        if (ToolCommands::find(positional.value(0)))
            command = positional.value(0);
        return {};
    }
    if (parser.isSet(versionOption)) {
        version = true;
        return {};
    }
    if (parser.isSet(gitDriverOption)) {
        gitDriver = true;
        given << QStringLiteral("--git-driver");
    }
    command = positional.value(0);
    operands = positional.mid(1);
    input = operands.value(0);
    if (const QString wrong = checkOperandCount(); !wrong.isEmpty())
        return wrong;
    return checkOptionsOfCommand();
}

// git calls a diff driver with the path, then name, hash and mode of the old and the new file,
// and for a rename the new path and a message besides.
QString ToolArguments::checkOperandCount() const {
    if (command.isEmpty())
        return QStringLiteral("expected a command and one file");
    if (command != QLatin1String("diff")) {
        if (operands.size() != 1)
            return QStringLiteral("expected a command and one file");
        return {};
    }
    if (gitDriver && operands.size() != 7 && operands.size() != 9)
        return QStringLiteral("diff --git-driver takes the seven or nine arguments git passes");
    if (!gitDriver && operands.size() != 2)
        return QStringLiteral("diff takes two files");
    return {};
}

} // namespace ovra

#include "ToolArguments.h"

namespace ovra {

namespace {

struct CommandShape {
    const char* name;
    QStringList takes;
    QStringList needs;
};

const CommandShape* shapeOf(const QString& command) {
    static const CommandShape shapes[] = {
        {"dump", {QStringLiteral("--codepage")}, {}},
        {"pack", {QStringLiteral("-o"), QStringLiteral("--codepage")}, {QStringLiteral("-o")}},
        {"render",
         {QStringLiteral("--screen"), QStringLiteral("-o"), QStringLiteral("--size"),
          QStringLiteral("--codepage")},
         {QStringLiteral("--screen"), QStringLiteral("-o")}},
    };
    for (const CommandShape& shape : shapes) {
        if (command == QLatin1String(shape.name))
            return &shape;
    }
    return nullptr;
}

bool isOption(const QString& argument) {
    return argument.startsWith(QLatin1Char('-')) && argument.size() > 1;
}

} // namespace

QString* ToolArguments::field(const QString& option) {
    if (option == QLatin1String("-o"))
        return &output;
    if (option == QLatin1String("--codepage"))
        return &codePage;
    if (option == QLatin1String("--screen"))
        return &screen;
    if (option == QLatin1String("--size"))
        return &size;
    return nullptr;
}

QString ToolArguments::takeOptions(const QStringList& arguments, QStringList& positional) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            help = true;
        } else if (!isOption(argument)) {
            positional << argument;
        } else if (QString* value = field(argument)) {
            if (i + 1 >= arguments.size())
                return QStringLiteral("option %1 needs a value").arg(argument);
            if (given.contains(argument))
                return QStringLiteral("option %1 is given twice").arg(argument);
            given << argument;
            *value = arguments[++i];
        } else {
            return QStringLiteral("unknown option %1").arg(argument);
        }
    }
    return {};
}

QString ToolArguments::checkOptionsOfCommand() const {
    const CommandShape* shape = shapeOf(command);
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
    QStringList positional;
    if (const QString wrong = takeOptions(arguments, positional); !wrong.isEmpty())
        return wrong;
    if (help)
        return {};
    if (positional.size() != 2)
        return QStringLiteral("expected a command and one file");
    command = positional[0];
    input = positional[1];
    return checkOptionsOfCommand();
}

} // namespace ovra

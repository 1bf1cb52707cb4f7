#include "StartupOptions.h"

namespace ovra {

StartupOptions StartupOptions::parse(const QStringList& arguments) {
    StartupOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const QString lower = argument.toLower();
        if (argument == QLatin1String("--no-splash") || lower == QLatin1String("-embedding") ||
            lower == QLatin1String("/embedding") || lower == QLatin1String("-automation") ||
            lower == QLatin1String("/automation")) {
            options.splash = false;
        } else if (argument == QLatin1String("--codepage") && i + 1 < arguments.size()) {
            options.codePage = arguments[++i].toLatin1();
        } else if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            options.error = QStringLiteral("unknown option %1").arg(argument);
        } else if (options.fileName.isEmpty()) {
            options.fileName = argument;
        } else {
            options.error = QStringLiteral("only one screen set can be opened");
        }
    }
    return options;
}

QString StartupOptions::usage() {
    return QStringLiteral("Usage: ovra3screen [SCREEN-SET] [--no-splash] [--codepage NAME]\n");
}

} // namespace ovra

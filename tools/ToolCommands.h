#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <span>

namespace ovra {

// What each command of ovra3screen-tool takes and how its help reads: one table that the
// argument checks and both help texts share.
struct ToolCommand {
    const char* name;
    const char* synopsis;
    const char* summary;
    const char* options; // the help's option lines
    QStringList takes;
    QStringList needs;
};

class ToolCommands {
public:
    static std::span<const ToolCommand> all();
    static const ToolCommand* find(const QString& name);
    static QByteArray usage();
    static QByteArray helpOf(const ToolCommand& command);
};

} // namespace ovra

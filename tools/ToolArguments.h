#pragma once

#include <QString>
#include <QStringList>

namespace ovra {

// The command line of ovra3screen-tool: a command, one file and the options that command takes,
// each given at most once. Anything else is a wrong call rather than something to ignore.
class ToolArguments {
public:
    // An empty text when the call is right, else what is wrong with it.
    QString parse(const QStringList& arguments);

    bool help = false;
    QString command;
    QString input;
    QString output;
    QString codePage;
    QString screen;
    QString size;

private:
    QString takeOptions(const QStringList& arguments, QStringList& positional);
    QString checkOptionsOfCommand() const;
    QString* field(const QString& option);

    QStringList given;
};

} // namespace ovra

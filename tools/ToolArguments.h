#pragma once

#include <QString>
#include <QStringList>

class QCommandLineParser;

namespace ovra {

// The command line of ovra3screen-tool: a command, one file (two for diff, seven or nine as git
// passes them to a diff driver) and the options that command takes, each given at most once.
// Anything else is a wrong call rather than something to ignore.
class ToolArguments {
public:
    // An empty text when the call is right, else what is wrong with it.
    QString parse(const QStringList& arguments);

    bool help = false; // --help or the command "help"; command names whose help is asked for
    bool version = false;
    QString command;
    QString input;
    QStringList operands; // the files after the command, `input` first
    bool gitDriver = false;
    QString diff;
    QString output;
    QString codePage;
    QString screen;
    QString size;
    QString format;
    QString program;
    QString at;
    QString to;
    QString from;

private:
    QString takeOptions(const QCommandLineParser& parser);
    QString parseFailure(const QCommandLineParser& parser, const QStringList& arguments) const;
    QString takeHelpCommand(const QStringList& positional);
    QString checkOptionsOfCommand() const;
    QString checkOperandCount() const;

    QStringList given;
};

} // namespace ovra

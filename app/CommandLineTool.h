#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>

namespace ovra {

// ovra3screen-tool: screen sets as reviewable JSON and back, for version control and fixtures.
// Output and errors go through the given sinks so that tests can read them.
class CommandLineTool {
public:
    enum ExitCode { Success = 0, BadInput = 1, BadCall = 2 };
    using Sink = std::function<void(const QByteArray&)>;

    CommandLineTool(Sink out, Sink err) : out(std::move(out)), err(std::move(err)) {}

    int run(const QStringList& arguments);
    static QByteArray usage();
    // Rendering needs a GUI application object; the others do not.
    static bool needsGui(const QStringList& arguments);

private:
    struct Options {
        QString command;
        QString input;
        QString output;
        QByteArray codePage;
        QString screen;
        QString size;
        bool help = false;
    };

    bool parse(const QStringList& arguments, Options& options);
    int dump(const Options& options);
    int pack(const Options& options);
    int render(const Options& options);
    int badInput(const QString& message);
    int badCall(const QString& message);

    Sink out;
    Sink err;
};

} // namespace ovra

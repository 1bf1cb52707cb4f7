#include "CommandLineTool.h"

#include <QApplication>
#include <QCoreApplication>

#include <memory>

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    std::unique_ptr<QCoreApplication> application;
    if (ovra::CommandLineTool::needsGui(arguments)) {
        // Rendering never needs a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    ovra::CommandLineTool tool(ovra::CommandLineTool::streamSink(stdout),
                               ovra::CommandLineTool::streamSink(stderr));
    return tool.run(QCoreApplication::arguments().mid(1));
}

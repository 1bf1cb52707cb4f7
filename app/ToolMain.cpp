#include "CommandLineTool.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    auto write = [](std::FILE* stream) {
        return [stream](const QByteArray& bytes) {
            std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
        };
    };
    ovra::CommandLineTool tool(write(stdout), write(stderr));
    return tool.run(application.arguments().mid(1));
}

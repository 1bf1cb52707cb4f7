// Runs the built programs as a user or a script would call them.
#include "CaseName.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace {

struct ProgramRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

QProcessEnvironment withoutDisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    return environment;
}

ProgramRun runProgram(const char* program, const QStringList& arguments) {
    QProcess process;
    process.setProcessEnvironment(withoutDisplay());
    process.start(QString::fromLocal8Bit(program), arguments);
    ProgramRun run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

TEST(ProgramCall, BothProgramsReportTheProjectVersion) {
    const ProgramRun designer = runProgram(OVRA_DESIGNER_BINARY, {"--version"});
    const ProgramRun tool = runProgram(OVRA_TOOL_BINARY, {"--version"});
    EXPECT_EQ(designer.exitCode, 0);
    EXPECT_EQ(tool.exitCode, 0);
    EXPECT_EQ(designer.out, QByteArray("ovra3screen " OVRA_PROJECT_VERSION "\n"));
    EXPECT_EQ(tool.out, QByteArray("ovra3screen-tool " OVRA_PROJECT_VERSION "\n"));
}

struct DesignerCase {
    const char* what;
    QStringList arguments;
    int exitCode;
    const char* says; // in standard output on success, else in standard error
};

class DesignerCall : public testing::TestWithParam<DesignerCase> {};

// Without a display, only what needs no window may succeed; the rest ends in one line.
TEST_P(DesignerCall, WithoutADisplay) {
    const DesignerCase& c = GetParam();
    const ProgramRun run = runProgram(OVRA_DESIGNER_BINARY, c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
    const QByteArray& shown = c.exitCode == 0 ? run.out : run.err;
    EXPECT_TRUE(shown.contains(c.says)) << shown.toStdString();
    if (c.exitCode != 0) {
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesignerCall,
    testing::Values(DesignerCase{"help", {"--help"}, 0, "Usage: ovra3screen"},
                    DesignerCase{"no display", {"--no-splash"}, 1, "no display"},
                    DesignerCase{"unknown option", {"--frob"}, 2, "unknown option --frob"},
                    DesignerCase{"bad language", {"--lang", "de"}, 2, "--lang takes zh or en"}),
    ovra::test::NameFromWhat());

} // namespace

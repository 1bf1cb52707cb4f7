#include "ControlKind.h"
#include "ControlRecord.h"
#include "ScreenSetFile.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

using namespace ovra;

namespace {

// 主轴转速, 进给速度 and 程序运行 in GBK; the last one also as a DRO format, which a check quotes.
const QByteArray chineseTexts[] = {"\xd6\xf7\xd6\xe1\xd7\xaa\xcb\xd9",
                                   "\xbd\xf8\xb8\xf8\xcb\xd9\xb6\xc8",
                                   "\xb3\xcc\xd0\xf2\xd4\xcb\xd0\xd0"};

QString writeChineseSet(const QTemporaryDir& dir) {
    ControlList set;
    qint32 top = 10;
    for (const QByteArray& text : chineseTexts) {
        auto label = makeRecord();
        label->kind = ControlKind::Label;
        label->screenNumber = 1;
        label->labelText = text;
        label->rect = Rect::fromSize(10, top, 300, 30);
        set.push_back(std::move(label));
        top += 40;
    }
    auto dro = makeRecord();
    dro->kind = ControlKind::Dro;
    dro->screenNumber = 1;
    dro->functionCode = 0;
    dro->droFormat = chineseTexts[2];
    dro->rect = Rect::fromSize(10, top, 300, 40);
    set.push_back(std::move(dro));
    const QString path = dir.filePath(QStringLiteral("chinese.set"));
    EXPECT_FALSE(ScreenSetFile::save(path, set, ScreenColours()));
    return path;
}

struct LocaleRun {
    int exitCode;
    QString out;
};

// The real program, as a CI job in a C locale runs it.
LocaleRun runInCLocale(const QStringList& arguments) {
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_CTYPE", "LC_MESSAGES"})
        environment.insert(QString::fromLatin1(name), QStringLiteral("C"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral(OVRA_TOOL_BINARY), arguments);
    EXPECT_TRUE(tool.waitForFinished(120000));
    return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput())};
}

// Without --codepage the tool reads a set in the page its texts suggest, as the designer does,
// not in the page of the system's language.
TEST(ToolCodePage, ChineseSetReadsAsChineseInACLocale) {
    QTemporaryDir dir;
    const QString set = writeChineseSet(dir);

    const LocaleRun dump = runInCLocale({"dump", set});
    EXPECT_EQ(dump.exitCode, 0);
    EXPECT_TRUE(dump.out.contains(QStringLiteral("\"codepage\": \"GBK\"")))
        << dump.out.toStdString();
    EXPECT_TRUE(dump.out.contains(QStringLiteral("程序运行"))) << dump.out.toStdString();

    const LocaleRun check = runInCLocale({"check", set});
    EXPECT_TRUE(check.out.contains(QStringLiteral("\"程序运行\""))) << check.out.toStdString();

    // A page given on the command line still wins.
    const LocaleRun forced = runInCLocale({"dump", set, "--codepage", "windows-1252"});
    EXPECT_TRUE(forced.out.contains(QStringLiteral("\"codepage\": \"windows-1252\"")));
    EXPECT_FALSE(forced.out.contains(QStringLiteral("程序运行")));
}

// A set of plain ASCII gives the detector nothing: the system language's page is used.
TEST(ToolCodePage, AsciiSetKeepsTheSystemPage) {
    QTemporaryDir dir;
    ControlList set;
    auto label = makeRecord();
    label->kind = ControlKind::Label;
    label->labelText = "Spindle";
    set.push_back(std::move(label));
    const QString path = dir.filePath(QStringLiteral("ascii.set"));
    ASSERT_FALSE(ScreenSetFile::save(path, set, ScreenColours()));
    const LocaleRun dump = runInCLocale({"dump", path});
    EXPECT_EQ(dump.exitCode, 0);
    EXPECT_TRUE(dump.out.contains(QStringLiteral("\"codepage\": \"windows-1252\"")))
        << dump.out.toStdString();
}

} // namespace

namespace {

// The reader gives a G-code list without an OEM code the code the designer gives it, so the
// tool shows and packs exactly what the designer would save.
TEST(ToolReading, AppliesTheKindsLoadDefaultsAsTheDesignerDoes) {
    QTemporaryDir dir;
    ControlList set;
    auto list = makeRecord();
    list->kind = ControlKind::GcodeList;
    list->oemCode = 0;
    set.push_back(std::move(list));
    const QString path = dir.filePath(QStringLiteral("list.set"));
    ASSERT_FALSE(ScreenSetFile::save(path, set, ScreenColours()));
    const LocaleRun dump = runInCLocale({"dump", path});
    EXPECT_EQ(dump.exitCode, 0);
    EXPECT_TRUE(dump.out.contains(QStringLiteral("\"oemCode\": 10,"))) << dump.out.toStdString();
}

} // namespace

// Builds one language of the user manual into a single HTML page, at build time:
//   ovra-manual-builder zh|en OUT.html CHAPTER.md...
// The chapters are read in the order given; the table of the check codes comes from the
// program itself. Any broken link or anchor fails the build.
#include "FindingTable.h"
#include "MarkdownPage.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QString>

#include <cstdio>

namespace {

struct LanguageTexts {
    const char* code;
    ovra::FindingLanguage findings;
    const char* title;
    const char* contents;
};

// The first argument must equal one of these codes exactly.
constexpr LanguageTexts languages[] = {
    {"zh", ovra::FindingLanguage::Chinese, "Ovra3Screen 用户手册", "目录"},
    {"en", ovra::FindingLanguage::English, "Ovra3Screen User Manual", "Contents"},
};

const LanguageTexts* languageOf(const QString& code) {
    for (const LanguageTexts& language : languages) {
        if (code == QLatin1String(language.code))
            return &language;
    }
    return nullptr;
}

bool addChapter(ovra::MarkdownPage& page, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "ovra-manual-builder: cannot read %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        return false;
    }
    // Chapters join the page in argument order, each tagged with its bare file name rather than
    // the path given.
    page.add(QString::fromUtf8(file.readAll()), QFileInfo(path).fileName());
    return true;
}

// Every picture the page shows must have been rendered beside it.
QStringList missingPictures(const QString& html, const QString& folder) {
    // Only double-quoted src attributes written directly after "<img " are matched. Each name is
    // looked for in the folder of the output file.
    static const QRegularExpression picture(QStringLiteral(R"re(<img src="([^"]+)")re"));
    QStringList missing;
    for (auto it = picture.globalMatch(html); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (!QFileInfo::exists(folder + QLatin1Char('/') + name))
            missing << name;
    }
    return missing;
}

bool write(const QString& path, const QString& html) {
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed run
    // leaves an earlier output intact.
    if (!file.open(QIODevice::WriteOnly) || file.write(html.toUtf8()) < 0 || !file.commit()) {
        std::fprintf(stderr, "ovra-manual-builder: cannot write %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // At least one chapter is required: fewer than four arguments, or an unknown language, prints
    // the usage and exits with 2.
    const LanguageTexts* language =
        argc >= 4 ? languageOf(QString::fromLocal8Bit(argv[1])) : nullptr;
    if (!language) {
        std::fputs("usage: ovra-manual-builder zh|en OUT.html CHAPTER.md...\n", stderr);
        return 2;
    }
    ovra::MarkdownPage page;
    // The table of codes is registered under "finding-codes" before any chapter is read.
    page.setGenerated(QStringLiteral("finding-codes"),
                      ovra::FindingTable::markdown(language->findings));
    for (int i = 3; i < argc; ++i) {
        if (!addChapter(page, QString::fromLocal8Bit(argv[i])))
            return 1;
    }
    const QString output = QString::fromLocal8Bit(argv[2]);
    // Every error and every missing picture is printed before the run fails, so one run reports
    // them all.
    QStringList errors = page.errors();
    for (const QString& missing : missingPictures(page.body(), QFileInfo(output).path()))
        errors << QStringLiteral("the picture %1 was not rendered").arg(missing);
    for (const QString& error : errors)
        std::fprintf(stderr, "ovra-manual-builder (%s): %s\n", language->code, qPrintable(error));
    if (!errors.isEmpty())
        return 1;
    const QString html =
        page.page(QLatin1String(language->code), QString::fromUtf8(language->title),
                  QString::fromUtf8(language->contents));
    // The exit status is 0 on success and 1 on a failed read, check or write.
    return write(output, html) ? 0 : 1;
}

// The converter of the manual's Markdown: what each construct becomes, what makes the build
// fail, and the table of check codes it is given.
#include "MarkdownPage.h"
#include "FindingTable.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace ovra;

namespace {

QString converted(const QString& markdown) {
    MarkdownPage page;
    page.add(markdown, QStringLiteral("test.md"));
    return page.body();
}

struct ConversionCase {
    const char* what;
    const char* markdown;
    const char* expected; // a part of the HTML
};

} // namespace

TEST(MarkdownPage, EachConstructBecomesItsHtml) {
    const ConversionCase cases[] = {
        {"a heading with its anchor", "## Placing {#placing}",
         "<h2><a name=\"placing\" id=\"placing\"></a>Placing</h2>"},
        {"a lone anchor marks the next block", "{#dro-format}\n**Format** text",
         "<p><a name=\"dro-format\" id=\"dro-format\"></a><b>Format</b> text</p>"},
        {"English lines join with a blank", "one\ntwo", "<p>one two</p>"},
        {"Chinese lines join without one", "放置\n控件", "<p>放置控件</p>"},
        {"an indented line goes on with its list item", "- first\n  more\n- second",
         "<ul>\n<li>first more</li>\n<li>second</li>\n</ul>"},
        {"numbers make an ordered list", "1. one\n2. two", "<ol>\n<li>one</li>\n<li>two</li>"},
        {"a rule line heads a table", "| A | B |\n|---|---|\n| 1 | 2 |",
         "<tr><th>A</th><th>B</th></tr>\n<tr><td>1</td><td>2</td></tr>"},
        {"code keeps its lines and escapes", "```sh\na < b\n  c\n```",
         "<pre>a &lt; b\n  c\n</pre>"},
        {"text is escaped", "a < b & \"c\" > d", "<p>a &lt; b &amp; &quot;c&quot; &gt; d</p>"},
        {"code spans are not read further", "`**x** <y>`", "<code>**x** &lt;y&gt;</code>"},
        {"links and pictures", "[see **this**](#x) ![a < b](images/p.png)",
         "<a href=\"#x\">see <b>this</b></a> <img src=\"images/p.png\" alt=\"a &lt; b\">"},
        {"a menu path keeps its arrow", "File > Open", "<p>File &gt; Open</p>"},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString html = converted(QString::fromUtf8(c.markdown));
        EXPECT_TRUE(html.contains(QString::fromUtf8(c.expected))) << html.toStdString();
    }
}

TEST(MarkdownPage, GeneratedBlocksStandWhereTheirLineIs) {
    MarkdownPage page;
    page.setGenerated(QStringLiteral("codes"), QStringLiteral("| C |\n|---|\n| OVR001 |"));
    page.add(QStringLiteral("before\n<!-- generated: codes -->\nafter"), QStringLiteral("t.md"));
    const QString html = page.body();
    const qsizetype table = html.indexOf(QLatin1String("<td>OVR001</td>"));
    EXPECT_LT(html.indexOf(QLatin1String("before")), table);
    EXPECT_GT(html.indexOf(QLatin1String("after")), table);
    EXPECT_TRUE(page.errors().isEmpty()) << page.errors().join('\n').toStdString();
}

struct BrokenCase {
    const char* what;
    const char* markdown;
    const char* error;
};

TEST(MarkdownPage, WhatWouldBreakThePageIsAnError) {
    const BrokenCase cases[] = {
        {"a link to nowhere", "## A {#a}\n[b](#b)", "\"#b\", which is nowhere"},
        {"an anchor twice", "## A {#a}\n{#a}\ntext", "\"a\" is given twice"},
        {"a generated block nobody made", "<!-- generated: none -->", "nothing generated"},
        {"an open code block", "```\ncode", "not closed"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        MarkdownPage page;
        page.add(QString::fromUtf8(c.markdown), QStringLiteral("t.md"));
        const QString errors = page.errors().join('\n');
        EXPECT_TRUE(errors.contains(QString::fromUtf8(c.error))) << errors.toStdString();
    }
    MarkdownPage sound;
    sound.add(QStringLiteral("## A {#a}\n[here](#a) and [there](https://example.org)"),
              QStringLiteral("t.md"));
    EXPECT_TRUE(sound.errors().isEmpty()) << "an outside link is not an anchor";
}

TEST(MarkdownPage, ThePageListsItsChaptersBeforeTheFirst) {
    MarkdownPage page;
    page.add(QStringLiteral("# Manual\nintro\n## One {#one}\n### Part {#part}\n## Two {#two}"),
             QStringLiteral("t.md"));
    const QString html =
        page.page(QStringLiteral("en"), QStringLiteral("T & C"), QStringLiteral("Contents"));
    EXPECT_TRUE(html.contains(QLatin1String("<html lang=\"en\">")));
    EXPECT_TRUE(html.contains(QLatin1String("<title>T &amp; C</title>")));
    const qsizetype contents = html.indexOf(QLatin1String("<h2>Contents</h2>"));
    EXPECT_GT(contents, html.indexOf(QLatin1String("intro")));
    EXPECT_LT(contents, html.indexOf(QLatin1String("<h2><a name=\"one\"")));
    EXPECT_TRUE(html.contains(QLatin1String("<li><a href=\"#two\">Two</a></li>")));
    EXPECT_FALSE(html.contains(QLatin1String("href=\"#part\""))) << "only chapters are listed";
}

TEST(FindingTable, ListsEveryCodeOnceInOrderInEachLanguage) {
    const std::vector<FindingCode> codes = allFindingCodes();
    ASSERT_FALSE(codes.empty());
    for (const FindingLanguage language : {FindingLanguage::Chinese, FindingLanguage::English}) {
        const QString table = FindingTable::markdown(language);
        static const QRegularExpression row(
            QStringLiteral(R"(^\| (OVR\d{3}) \| (\S+) \| (.+) \|$)"),
            QRegularExpression::MultilineOption);
        QStringList listed;
        for (auto it = row.globalMatch(table); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            listed << match.captured(1);
            EXPECT_FALSE(match.captured(3).contains(QLatin1Char('%')))
                << match.captured(0).toStdString();
        }
        QStringList expected;
        for (int number = 1; number <= int(codes.size()); ++number)
            expected << QStringLiteral("OVR%1").arg(number, 3, 10, QLatin1Char('0'));
        EXPECT_EQ(listed, expected);
    }
    EXPECT_TRUE(
        FindingTable::markdown(FindingLanguage::Chinese).contains(QStringLiteral("| 错误 |")));
    EXPECT_TRUE(
        FindingTable::markdown(FindingLanguage::English).contains(QStringLiteral("| note |")));
}

/*
 * Turns the manual's small Markdown into HTML, one source at a time: add splits the text into
 * lines, and addLine sorts each line into fenced code, a generated include, a blank, a heading, a
 * lone anchor, a table row, a list item, a continuation or paragraph text. Open blocks gather in
 * paragraph, listItems and tableRows until a flush writes them into html. An anchor waits in
 * pendingAnchor until the next block is written, so it lands inside that block. Generated Markdown
 * must be set before the source that names it is added. errors and page read the finished html.
 */
#include "MarkdownPage.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <utility>

namespace ovra {

namespace {

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// Chinese and Japanese text has no blanks between words: lines join without one.
bool isWide(QChar c) {
    return c.unicode() >= 0x2E80;
}

// Example: "one" then "two" gives "one two"; an empty start gives the second line alone.
QString joined(const QString& before, const QString& after) {
    if (before.isEmpty())
        return after;
    if (isWide(before.back()) || isWide(after.front()))
        return before + after;
    return before + QLatin1Char(' ') + after;
}

// Example: "| a | b |" gives ["a", "b"]; the outer pipes are dropped before splitting, so they
// make no empty edge cells.
QStringList tableCells(const QString& line) {
    QString inner = line.trimmed();
    if (inner.startsWith(QLatin1Char('|')))
        inner.remove(0, 1);
    if (inner.endsWith(QLatin1Char('|')))
        inner.chop(1);
    QStringList cells = inner.split(QLatin1Char('|'));
    for (QString& cell : cells)
        cell = cell.trimmed();
    return cells;
}

bool isTableRule(const QStringList& cells) {
    // Matches cells like "---", ":--", "--:" and ":-:"; an empty cell fails, so a row with a blank
    // cell never counts as a rule.
    static const QRegularExpression rule(QStringLiteral("^:?-+:?$"));
    return std::all_of(cells.begin(), cells.end(),
                       [](const QString& cell) { return rule.match(cell).hasMatch(); });
}

QString anchorTag(const QString& anchor) {
    // Anchors come only from the [\w-]+ captures or from "section-N", so they are put in
    // unescaped.
    return anchor.isEmpty() ? QString()
                            : QStringLiteral("<a name=\"%1\" id=\"%1\"></a>").arg(anchor);
}

const QString styleSheet = QStringLiteral(
    "body { font-family: sans-serif; max-width: 56em; margin: 1em auto; line-height: 1.5; }\n"
    "h1 { font-size: x-large; } h2 { font-size: large; margin-top: 1.5em; }\n"
    "h3 { font-size: medium; }\n"
    "pre { background-color: #f0f0f0; padding: 6px; }\n"
    "code { background-color: #f0f0f0; }\n"
    "table { border-collapse: collapse; }\n"
    "th { background-color: #e8e8e8; text-align: left; }\n"
    "img { border: 1px solid #c0c0c0; max-width: 100%; }\n");

} // namespace

void MarkdownPage::setGenerated(const QString& name, const QString& markdown) {
    generated.insert(name, markdown);
}

void MarkdownPage::add(const QString& markdown, const QString& name) {
    // Kept only to name this source in problem messages.
    source = name;
    for (const QString& line : markdown.split(QLatin1Char('\n')))
        addLine(line);
    // The lines gathered since the open fence are dropped: they never reach html.
    if (inCode)
        problems << QStringLiteral("%1: a code block is not closed").arg(source);
    inCode = false;
    // Closes the last block, so this source's last paragraph never joins the next source's first
    // line.
    flush();
}

void MarkdownPage::addLine(const QString& raw) {
    // Drops the carriage return of CRLF text, which would otherwise end up in code and cells.
    const QString line = raw.endsWith(QLatin1Char('\r')) ? raw.chopped(1) : raw;
    // Checked on the untrimmed line, so an indented fence is plain text; anything after the
    // backticks is ignored.
    if (line.startsWith(QLatin1String("```"))) {
        if (inCode)
            closeCode();
        else
            openCode();
        return;
    }
    if (inCode) {
        // Code lines skip all other rules and inline markup; they are escaped only when the block
        // closes.
        code += line + QLatin1Char('\n');
        return;
    }
    static const QRegularExpression generatedLine(
        QStringLiteral(R"(^<!--\s*generated:\s*([\w-]+)\s*-->$)"));
    static const QRegularExpression heading(
        QStringLiteral(R"(^(#{1,4})\s+(.*?)(?:\s+\{#([\w-]+)\})?\s*$)"));
    static const QRegularExpression loneAnchor(QStringLiteral(R"(^\{#([\w-]+)\}\s*$)"));
    static const QRegularExpression listItem(QStringLiteral(R"(^(?:(-)|\d+\.)\s+(.*)$)"));
    const QString trimmed = line.trimmed();
    if (const auto match = generatedLine.match(trimmed); match.hasMatch()) {
        // Flushing on both sides keeps the generated text out of the paragraphs around it.
        flush();
        const QString name = match.captured(1);
        if (!generated.contains(name)) {
            // The line is dropped, and the problem is reported.
            problems << QStringLiteral("%1: nothing generated under \"%2\"").arg(source, name);
            return;
        }
        for (const QString& made : generated.value(name).split(QLatin1Char('\n')))
            addLine(made);
        flush();
        return;
    }
    if (trimmed.isEmpty()) {
        flush();
        return;
    }
    // Matched on the untrimmed line, so a leading blank or five hashes make plain text. Example:
    // "## Setup {#setup}" gives level 2, text "Setup" and anchor "setup".
    if (const auto match = heading.match(line); match.hasMatch()) {
        flush();
        addHeading(int(match.capturedLength(1)), match.captured(2), match.captured(3));
        return;
    }
    if (const auto match = loneAnchor.match(line); match.hasMatch()) {
        flush();
        addAnchor(match.captured(1));
        return;
    }
    if (trimmed.startsWith(QLatin1Char('|'))) {
        // Only the paragraph and the list are flushed, so consecutive rows gather into one table.
        flushParagraph();
        flushList();
        tableRows.push_back(tableCells(trimmed));
        return;
    }
    if (const auto match = listItem.match(line); match.hasMatch()) {
        flushParagraph();
        flushTable();
        // Group 1 holds "-" only for bullets; "3. x" leaves it empty and means ordered. A switch
        // of kind closes the open list first.
        const bool ordered = match.captured(1).isEmpty();
        if (!listItems.isEmpty() && ordered != orderedList)
            flushList();
        orderedList = ordered;
        listItems << match.captured(2);
        return;
    }
    // An indented line goes on with the list item above it.
    if (!listItems.isEmpty() && line.front().isSpace()) {
        listItems.back() = joined(listItems.back(), trimmed);
        return;
    }
    flushList();
    flushTable();
    // Plain text ends any list or table, then joins the open paragraph.
    paragraph = joined(paragraph, trimmed);
}

void MarkdownPage::flush() {
    flushParagraph();
    flushList();
    flushTable();
}

void MarkdownPage::flushParagraph() {
    if (paragraph.isEmpty())
        return;
    // The pending anchor goes inside the paragraph.
    html += QStringLiteral("<p>%1%2</p>\n").arg(takePendingAnchor(), inlineHtml(paragraph));
    paragraph.clear();
}

void MarkdownPage::flushList() {
    if (listItems.isEmpty())
        return;
    const QString tag = orderedList ? QStringLiteral("ol") : QStringLiteral("ul");
    // Unlike a paragraph, the list gets its anchor just before the list tag.
    html += QStringLiteral("%1<%2>\n").arg(takePendingAnchor(), tag);
    for (const QString& item : std::as_const(listItems))
        html += QStringLiteral("<li>%1</li>\n").arg(inlineHtml(item));
    html += QStringLiteral("</%1>\n").arg(tag);
    listItems.clear();
}

// The first row heads the table when a rule line follows it.
void MarkdownPage::flushTable() {
    if (tableRows.empty())
        return;
    // Rows are written as given, so they may differ in their count of cells.
    const bool headed = tableRows.size() > 1 && isTableRule(tableRows[1]);
    html += takePendingAnchor() +
            QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">\n");
    for (std::size_t row = 0; row < tableRows.size(); ++row) {
        // The rule row itself is not written.
        if (headed && row == 1)
            continue;
        const QString cell = headed && row == 0 ? QStringLiteral("th") : QStringLiteral("td");
        html += QStringLiteral("<tr>");
        for (const QString& text : tableRows[row])
            html += QStringLiteral("<%1>%2</%1>").arg(cell, inlineHtml(text));
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table>\n");
    tableRows.clear();
}

void MarkdownPage::addHeading(int level, const QString& text, QString anchor) {
    // Numbered by the headings found so far: a third heading without an anchor gets "section-3". A
    // clash with an explicit anchor of that name is reported by addAnchor.
    if (anchor.isEmpty())
        anchor = QStringLiteral("section-%1").arg(found.size() + 1);
    // addAnchor writes out any anchor already waiting; takePendingAnchor then takes this one
    // straight back, so it ends up inside the heading tag.
    addAnchor(anchor);
    const QString content = inlineHtml(text);
    html += QStringLiteral("<h%1>%2%3</h%1>\n").arg(level).arg(takePendingAnchor(), content);
    // The text is kept as HTML, so page lists it without escaping it again.
    found.push_back({level, anchor, content});
}

// The anchor goes into the block that follows, so that a browser shows that block at the top.
void MarkdownPage::addAnchor(const QString& anchor) {
    if (anchorNames.contains(anchor))
        problems << QStringLiteral("%1: the anchor \"%2\" is given twice").arg(source, anchor);
    anchorNames << anchor;
    // With two lone anchor lines in a row, the first is written here as a bare tag.
    html += takePendingAnchor();
    pendingAnchor = anchor;
}

QString MarkdownPage::takePendingAnchor() {
    return anchorTag(std::exchange(pendingAnchor, QString()));
}

void MarkdownPage::openCode() {
    flush();
    inCode = true;
    code.clear();
}

void MarkdownPage::closeCode() {
    inCode = false;
    // Each line's newline stays inside the pre block.
    html += QStringLiteral("%1<pre>%2</pre>\n").arg(takePendingAnchor(), escaped(code));
}

QString MarkdownPage::inlineHtml(const QString& text) {
    static const QRegularExpression span(QStringLiteral(
        R"(`([^`]+)`|!\[([^\]]*)\]\(([^)\s]+)\)|\[([^\]]+)\]\(([^)\s]+)\)|\*\*(.+?)\*\*)"));
    QString result;
    qsizetype at = 0;
    for (auto it = span.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Text between spans is escaped, so only the tags made here reach html as markup.
        result += escaped(text.mid(at, match.capturedStart() - at));
        at = match.capturedEnd();
        // The alternative is chosen by which group captured. Example: "see [the **map**](#map)"
        // gives "see <a href=\"#map\">the <b>map</b></a>". Link text and bold are converted
        // recursively; code text is not.
        if (match.capturedLength(1) > 0)
            result += QStringLiteral("<code>%1</code>").arg(escaped(match.captured(1)));
        else if (match.capturedLength(3) > 0)
            result += QStringLiteral("<img src=\"%1\" alt=\"%2\">")
                          .arg(escaped(match.captured(3)), escaped(match.captured(2)));
        else if (match.capturedLength(5) > 0)
            result += QStringLiteral("<a href=\"%1\">%2</a>")
                          .arg(escaped(match.captured(5)), inlineHtml(match.captured(4)));
        else
            result += QStringLiteral("<b>%1</b>").arg(inlineHtml(match.captured(6)));
    }
    return result + escaped(text.mid(at));
}

QStringList MarkdownPage::errors() const {
    QStringList all = problems;
    // Only links within the page are checked; a link to a file has no "#" after the opening quote.
    static const QRegularExpression link(QStringLiteral(R"re(href="#([^"]+)")re"));
    const QSet<QString> known(anchorNames.begin(), anchorNames.end());
    // The contents list of page is not part of html, so its links are not checked here; they come
    // from recorded anchors anyway.
    for (auto it = link.globalMatch(html); it.hasNext();) {
        const QString target = it.next().captured(1);
        if (!known.contains(target))
            all << QStringLiteral("a link leads to \"#%1\", which is nowhere").arg(target);
    }
    return all;
}

QString MarkdownPage::page(const QString& language, const QString& title,
                           const QString& contentsTitle) const {
    QString contents = QStringLiteral("<h2>%1</h2>\n<ul>\n").arg(escaped(contentsTitle));
    for (const Heading& heading : found) {
        // Only chapters, level 2, go into the contents.
        if (heading.level == 2)
            contents += QStringLiteral("<li><a href=\"#%1\">%2</a></li>\n")
                            .arg(heading.anchor, heading.text);
    }
    contents += QStringLiteral("</ul>\n");
    QString body = html;
    // All source text is escaped, so only a level-2 heading can put a literal "<h2>" into html.
    // Without one, the contents goes at the end.
    const qsizetype firstChapter = body.indexOf(QLatin1String("<h2>"));
    body.insert(firstChapter < 0 ? body.size() : firstChapter, contents);
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n"
                          "<title>%2</title>\n<style>\n%3</style>\n</head>\n<body>\n%4</body>\n"
                          "</html>\n")
        .arg(language, escaped(title), styleSheet, body);
}

} // namespace ovra

#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace ovra {

// The small Markdown of the manual's sources made into one HTML page: headings with anchors
// ("## Title {#anchor}"), a lone "{#anchor}" line marking the block after it, paragraphs,
// lists, pipe tables, fenced code, `code`, **bold**, [links](#anchor) and ![pictures](file).
// A line "<!-- generated: NAME -->" takes the Markdown the builder made under that name.
class MarkdownPage {
public:
    void setGenerated(const QString& name, const QString& markdown);
    // Appends one source file's text; `source` names it in errors.
    void add(const QString& markdown, const QString& source);

    QString body() const { return html; }
    // What would make a broken page: a generated block nobody made, an anchor given twice, a
    // link to an anchor that is nowhere.
    QStringList errors() const;

    // The whole page: the title, the sources with a table of contents before the first
    // chapter, and a style sheet that a plain text browser also reads.
    QString page(const QString& language, const QString& title, const QString& contentsTitle) const;

private:
    struct Heading {
        int level;
        QString anchor;
        QString text; // as HTML
    };

    static QString inlineHtml(const QString& text);
    void addLine(const QString& line);
    void flush();
    void flushParagraph();
    void flushList();
    void flushTable();
    void addHeading(int level, const QString& text, QString anchor);
    void addAnchor(const QString& anchor);
    QString takePendingAnchor();
    void openCode();
    void closeCode();

    QHash<QString, QString> generated;
    QString source;
    QString html;
    std::vector<Heading> found;
    QStringList anchorNames;
    QStringList problems;
    QString pendingAnchor;
    QString paragraph;
    QStringList listItems;
    bool orderedList = false;
    std::vector<QStringList> tableRows;
    bool inCode = false;
    QString code;
};

} // namespace ovra

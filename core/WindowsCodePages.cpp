/*
 * Lists the Windows ANSI code pages offered for screen-set texts and guesses a set's page from its
 * bytes. Texts flow from guessForSet to guess, which keeps only the non-ASCII ones and runs them
 * through uchardet. pageForDetectedCharset maps the detector's charset name onto an offered page,
 * and guess accepts that page only if every such text decodes in it exactly. Both the alias table
 * and find return names spelled as in offered.
 */
#include "WindowsCodePages.h"

#include "CodePage.h"
#include "ControlRecord.h"

#include <uchardet/uchardet.h>

#include <memory>

namespace ovra {

QString WindowsCodePages::Page::caption() const {
    // Name, then Windows number, for example "GBK (936)".
    return QStringLiteral("%1 (%2)").arg(QLatin1String(name)).arg(windowsNumber);
}

const std::vector<WindowsCodePages::Page>& WindowsCodePages::offered() {
    // Built once on the first call and shared by every caller; its order is the order the pages
    // are offered in.
    static const std::vector<Page> pages{
        {"GBK", 936},           {"Big5", 950},          {"Shift_JIS", 932},
        {"windows-949", 949},   {"windows-1250", 1250}, {"windows-1251", 1251},
        {"windows-1252", 1252}, {"windows-1253", 1253}, {"windows-1254", 1254},
        {"windows-1255", 1255}, {"windows-1256", 1256}, {"windows-1257", 1257},
        {"windows-1258", 1258},
    };
    return pages;
}

std::optional<WindowsCodePages::Page> WindowsCodePages::find(const QByteArray& name) {
    for (const Page& page : offered()) {
        if (name.compare(page.name, Qt::CaseInsensitive) == 0)
            return page;
    }
    return std::nullopt;
}

std::optional<QByteArray> WindowsCodePages::pageForDetectedCharset(const QByteArray& charset) {
    struct Alias {
        const char* detected;
        const char* page;
    };
    // Several detector names fold onto one page: GB2312, GB18030 and HZ-GB-2312 all give GBK, as
    // do UHC and CP949 windows-949.
    static constexpr Alias aliases[] = {
        {"GB18030", "GBK"},
        {"GB2312", "GBK"},
        {"GBK", "GBK"},
        {"HZ-GB-2312", "GBK"},
        {"BIG5", "Big5"},
        {"SHIFT_JIS", "Shift_JIS"},
        {"EUC-KR", "windows-949"},
        {"UHC", "windows-949"},
        {"CP949", "windows-949"},
        {"ISO-8859-1", "windows-1252"},
        {"ISO-8859-15", "windows-1252"},
        {"ISO-8859-2", "windows-1250"},
        {"ISO-8859-7", "windows-1253"},
        {"ISO-8859-9", "windows-1254"},
        {"ISO-8859-8", "windows-1255"},
        {"ISO-8859-13", "windows-1257"},
    };
    // Detector names are matched in upper case, so "big5" finds the BIG5 alias.
    const QByteArray upper = charset.toUpper();
    for (const Alias& alias : aliases) {
        if (upper == alias.detected)
            return QByteArray(alias.page);
    }
    // Any other windows-* name is accepted only when it is an offered page: windows-1251 is,
    // windows-874 is not.
    if (upper.startsWith("WINDOWS-")) {
        if (const std::optional<Page> page = find(charset))
            return QByteArray(page->name);
    }
    return std::nullopt;
}

namespace {

QByteArray detectCharset(const QByteArrayList& texts) {
    // uchardet_delete frees the detector on every return path, the early one included.
    const std::unique_ptr<std::remove_pointer_t<uchardet_t>, void (*)(uchardet_t)> detector(
        uchardet_new(), uchardet_delete);
    for (const QByteArray& text : texts) {
        // Each text on a line of its own, as the detector's statistics expect running text.
        if (uchardet_handle_data(detector.get(), text.constData(), size_t(text.size())) != 0 ||
            uchardet_handle_data(detector.get(), "\n", 1) != 0)
            return {};
    }
    uchardet_data_end(detector.get());
    return QByteArray(uchardet_get_charset(detector.get()));
}

} // namespace

std::optional<QByteArray> WindowsCodePages::guess(const QByteArrayList& texts) {
    QByteArrayList nonAscii;
    for (const QByteArray& text : texts) {
        if (!CodePage::isAscii(text))
            nonAscii << text;
    }
    if (nonAscii.isEmpty())
        return std::nullopt;
    // A detector name that stands for no offered page ends the guess here.
    const std::optional<QByteArray> page = pageForDetectedCharset(detectCharset(nonAscii));
    if (!page)
        return std::nullopt;
    const CodePage codePage(*page);
    // The detector works from statistics, so its page is refused as soon as one text does not
    // decode in it exactly.
    for (const QByteArray& text : nonAscii) {
        if (!codePage.decodeExactly(text))
            return std::nullopt;
    }
    return page;
}

// Only texts outside ASCII tell code pages apart, and a set holds few: only they are handed on,
// not a copy of every text.
std::optional<QByteArray> WindowsCodePages::guessForSet(ControlView records) {
    QByteArrayList nonAscii;
    for (const ControlRecord& record : records) {
        // Five text fields of each record are examined; no other field has any bearing on the
        // guess.
        for (const QByteArray* text : {&record.buttonName, &record.scriptText, &record.bitmapName,
                                       &record.labelText, &record.droFormat}) {
            if (!CodePage::isAscii(*text))
                nonAscii << *text;
        }
    }
    return guess(nonAscii);
}

} // namespace ovra

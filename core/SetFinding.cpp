/*
 * Keeps every finding's severity and message patterns in one table indexed by the finding's
 * number. From that table it builds a finding's code name, its message in either language with the
 * placeholders filled, and the list of all codes. Every lookup depends on the table listing the
 * codes in the order of their numbers, starting at 1.
 */
#include "SetFinding.h"

#include <array>

namespace ovra {

namespace {

// One code's row: its severity and its two message patterns, which use %1, %2, ... for the
// finding's arguments.
struct FindingText {
    FindingCode code;
    FindingSeverity severity;
    const char* chinese; // UTF-8
    const char* english;
};

// Both languages side by side, so that a new check cannot forget one of them.
constexpr std::array<FindingText, 19> texts{{
    {FindingCode::DroFormatShowsOwnText, FindingSeverity::Error,
     "DRO 格式“%1”不是单个浮点数转换，控制器会显示格式本身的文字",
     "DRO format \"%1\" is not one floating-point conversion: it shows its own text"},
    {FindingCode::DroFormatShowsNoNumber, FindingSeverity::Error, "DRO 格式“%1”不显示任何数字",
     "DRO format \"%1\" shows no number"},
    {FindingCode::NoFunctionChosen, FindingSeverity::Warning, "未选择功能",
     "no function is chosen"},
    {FindingCode::OemCodeNotChosen, FindingSeverity::Warning,
     "设置了 OEM 代码 %1，但未选择 OEM 代码功能，该代码将被忽略",
     "OEM code %1 is set but the OEM code function is not chosen, so it is ignored"},
    {FindingCode::BitmapNameEmpty, FindingSeverity::Warning, "位图名称为空",
     "the bitmap name is empty"},
    {FindingCode::BitmapMissing, FindingSeverity::Error, "找不到位图“%1”",
     "bitmap \"%1\" is missing"},
    {FindingCode::BitmapOutsideFolder, FindingSeverity::Error, "位图“%1”不在 Bitmaps 文件夹内",
     "bitmap \"%1\" lies outside the Bitmaps folder"},
    {FindingCode::BitmapNotDecodable, FindingSeverity::Error, "无法解码位图“%1”",
     "bitmap \"%1\" cannot be decoded"},
    {FindingCode::BitmapNameCaseDiffers, FindingSeverity::Warning,
     "位图名称“%1”与磁盘上的文件“%2”仅大小写不同，区分大小写的系统上找不到它",
     "bitmap name \"%1\" differs only in letter case from the file \"%2\": a case-sensitive "
     "system will not find it"},
    {FindingCode::DuplicateHotKey, FindingSeverity::Warning,
     "热键 %1 与画面 %2 上的控件 %3 重复，两者会同时显示",
     "hot key %1 duplicates that of control %3 on screen %2, which is shown at the same time"},
    {FindingCode::WhollyOffScreen, FindingSeverity::Error, "控件完全在 %1 屏幕之外",
     "the control lies wholly outside the %1 screen"},
    {FindingCode::PartlyOffScreen, FindingSeverity::Warning, "控件部分超出 %1 屏幕",
     "the control lies partly outside the %1 screen"},
    {FindingCode::EmptySize, FindingSeverity::Error, "控件大小为 %1，宽度和高度必须大于零",
     "the control's size is %1: width and height must be above zero"},
    {FindingCode::HiddenBehindOthers, FindingSeverity::Warning, "控件被控件 %1 完全遮住",
     "the control is wholly hidden behind control %1"},
    {FindingCode::UnknownKind, FindingSeverity::Warning,
     "未知的控件类型 %1，设计器和控制器都不显示它",
     "unknown control kind %1: neither the designer nor the controller shows it"},
    {FindingCode::TextNotInCodePage, FindingSeverity::Warning, "%1 的字节无法按代码页 %2 解码",
     "the bytes of %1 cannot be decoded in code page %2"},
    {FindingCode::GcodeLinesDoNotFit, FindingSeverity::Warning,
     "G代码列表有 %1 行，但 %2 像素高度内最多只能清楚显示 %3 行",
     "the G-code list has %1 lines, but only %3 fit legibly in its height of %2 pixels"},
    {FindingCode::CaptionClipped, FindingSeverity::Warning,
     "文字“%1”宽 %2 像素，超出控件宽度 %3 像素，会被截断",
     "the text \"%1\" is %2 pixels wide, wider than the control's %3 pixels, and is clipped"},
    {FindingCode::SmallTouchTarget, FindingSeverity::Note,
     "控件 %1 像素（%2 毫米），小于触摸屏所需的 9 毫米",
     "the control is %1 pixels (%2 mm), smaller than the 9 mm a touch screen needs"},
}};

// Row i holds the code numbered i + 1, so the table must follow the enum's order with no gaps. A
// number outside 1 to 19 makes at() throw std::out_of_range rather than read past the table.
const FindingText& textOf(FindingCode code) {
    return texts.at(std::size_t(code) - 1);
}

} // namespace

FindingSeverity SetFinding::severity() const {
    return textOf(code).severity;
}

QString SetFinding::codeName() const {
    // The number is padded with zeros to at least three digits, so code 7 gives OVR007 and code 19
    // gives OVR019. A number of four digits would show in full.
    return QStringLiteral("OVR%1").arg(int(code), 3, 10, QLatin1Char('0'));
}

QString SetFinding::message(FindingLanguage language) const {
    const FindingText& text = textOf(code);
    QString result = language == FindingLanguage::Chinese ? QString::fromUtf8(text.chinese)
                                                          : QString::fromUtf8(text.english);
    // Both languages are filled from the same arguments, so each pattern must use a given
    // placeholder number for the same value. DuplicateHotKey's English text, for example, uses %3
    // before %2.
    return filledInPlaceholders(result, arguments.texts());
}

// Follows the table's order, which is the order of the numbers.
std::vector<FindingCode> allFindingCodes() {
    std::vector<FindingCode> codes;
    codes.reserve(texts.size());
    for (const FindingText& text : texts)
        codes.push_back(text.code);
    return codes;
}

QString filledInPlaceholders(const QString& pattern, const QStringList& arguments) {
    QString result;
    for (qsizetype at = 0; at < pattern.size(); ++at) {
        // Only the one character after % is read as the number, so at most nine arguments can be
        // placed: with ten arguments, %10 gives the first argument followed by 0. A % at the end,
        // or before a non-digit, gets -1 here and is copied as it is.
        const qsizetype number = at + 1 < pattern.size() ? pattern[at + 1].digitValue() : -1;
        // %0, and a number beyond the arguments such as %3 with two arguments, stay in the text
        // unchanged.
        if (pattern[at] == QLatin1Char('%') && number >= 1 && number <= arguments.size()) {
            // The inserted argument is never scanned again. A DRO format such as %1.3f, passed as
            // %1, therefore comes out as written rather than being replaced by itself.
            result += arguments[number - 1];
            ++at;
        } else {
            result += pattern[at];
        }
    }
    return result;
}

QString severityName(FindingSeverity severity) {
    switch (severity) {
    case FindingSeverity::Error:
        return QStringLiteral("error");
    case FindingSeverity::Warning:
        return QStringLiteral("warning");
    case FindingSeverity::Note:
        // Note, and any value outside the enum, fall through to "note".
        break;
    }
    return QStringLiteral("note");
}

} // namespace ovra

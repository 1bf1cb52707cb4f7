// Draws the images of the starter sets as BMP files, the format the controller reads. The
// images are made at build time so that their sources stay code, and at the size each starter
// shows them, so that nothing is stretched.
#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

namespace {

// The screen size the starters are laid out for; images scale with the screen.
constexpr QSizeF baseScreen(1024, 768);

// The white sign drawn on a button's face above its caption.
enum class Symbol { None, Play, Pause, Square, Circle };

// One starter button: its file name, its size at the base screen, its face colour, its sign and
// its caption.
struct ButtonLook {
    const char* file;
    QSize baseSize;
    QColor face;
    Symbol symbol;
    const char* caption;
};

class StarterBitmaps {
public:
    // Each axis scales on its own, for example 1536x1152 gives 1.5 and 1.5.
    StarterBitmaps(const QString& folder, const QSize& screen)
        : folder(folder),
          scale(screen.width() / baseScreen.width(), screen.height() / baseScreen.height()) {}

    bool writeAll() {
        const ButtonLook buttons[] = {
            {"start.bmp", {130, 60}, QColor(34, 150, 70), Symbol::Play, "CYCLE START"},
            {"hold.bmp", {130, 60}, QColor(226, 160, 20), Symbol::Pause, "FEED HOLD"},
            {"stop.bmp", {130, 60}, QColor(200, 45, 45), Symbol::Square, "STOP"},
            {"reset.bmp", {140, 48}, QColor(40, 100, 190), Symbol::Circle, "RESET"},
        };
        // write is called before the && so that every file is tried after a failure; the result is
        // false if any file fails.
        bool ok = write("logo.bmp", drawLogo(scaled({160, 40})));
        for (const ButtonLook& look : buttons)
            ok = write(look.file, drawButton(look, scaled(look.baseSize))) && ok;
        return ok;
    }

private:
    QSize scaled(const QSize& base) const {
        // Rounded per axis: at scale 1.5 a 130x60 button becomes 195x90.
        return {qRound(base.width() * scale.width()), qRound(base.height() * scale.height())};
    }

    bool write(const char* name, const QImage& image) const {
        const QString path = QDir(folder).filePath(QLatin1String(name));
        // Three bytes a pixel, no alpha: the plainest BMP every reader draws.
        if (image.convertToFormat(QImage::Format_RGB888).save(path, "BMP"))
            return true;
        // Names the failing path on stderr, and writeAll goes on with the other images.
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }

    static QFont captionFont(int pixels) {
        QFont font(QStringLiteral("Liberation Sans"));
        // Never under 6 pixels: for a 20-pixel-high button, 20 * 0.24 gives 4, which becomes 6.
        font.setPixelSize(std::max(pixels, 6));
        font.setBold(true);
        return font;
    }

    // Lighter at the top and darker at the bottom, with a darker outline. The rectangle is inset
    // by one pixel so the 1.5 pen stays inside the image. The corner radius is 18% of the height.
    static void paintFace(QPainter& painter, const QRectF& area, const QColor& face) {
        QLinearGradient shade(area.topLeft(), area.bottomLeft());
        shade.setColorAt(0, face.lighter(135));
        shade.setColorAt(0.5, face);
        shade.setColorAt(1, face.darker(140));
        painter.setPen(QPen(face.darker(200), 1.5));
        painter.setBrush(shade);
        const qreal radius = area.height() * 0.18;
        painter.drawRoundedRect(area.adjusted(1, 1, -1, -1), radius, radius);
    }

    static void paintSymbol(QPainter& painter, Symbol symbol, const QRectF& box) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        // All proportions come from the box width; drawButton passes a square box.
        const qreal w = box.width();
        switch (symbol) {
        case Symbol::Play: {
            QPainterPath triangle;
            // The triangle starts 20% in from the left and points to the right edge at mid-height.
            triangle.moveTo(box.left() + w * 0.2, box.top());
            triangle.lineTo(box.right(), box.center().y());
            triangle.lineTo(box.left() + w * 0.2, box.bottom());
            triangle.closeSubpath();
            painter.drawPath(triangle);
            break;
        }
        case Symbol::Pause:
            // Two bars, each 28% of the width wide, start at 12% and 60%.
            painter.drawRect(QRectF(box.left() + w * 0.12, box.top(), w * 0.28, box.height()));
            painter.drawRect(QRectF(box.left() + w * 0.6, box.top(), w * 0.28, box.height()));
            break;
        case Symbol::Square:
            painter.drawRect(box.adjusted(w * 0.08, w * 0.08, -w * 0.08, -w * 0.08));
            break;
        case Symbol::Circle:
            painter.setPen(QPen(Qt::white, w * 0.16, Qt::SolidLine, Qt::FlatCap));
            painter.setBrush(Qt::NoBrush);
            // Angles are in sixteenths of a degree: the arc starts at 100 degrees and runs 300,
            // leaving a 60-degree gap.
            painter.drawArc(box.adjusted(w * 0.1, w * 0.1, -w * 0.1, -w * 0.1), 100 * 16, 300 * 16);
            break;
        case Symbol::None:
            break;
        }
    }

    // The ground colour fills the whole image, so the area outside the rounded face shows it.
    static QImage blank(const QSize& size, const QColor& ground) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(ground);
        return image;
    }

    // The surround matches the screen's background, so the rounded corners blend in.
    static QColor screenGround() { return QColor(0x26, 0x32, 0x38); }

    QImage drawButton(const ButtonLook& look, const QSize& size) const {
        QImage image = blank(size, screenGround());
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF area(0, 0, size.width(), size.height());
        paintFace(painter, area, look.face);
        const qreal h = size.height();
        // The sign is a square 34% of the height, centred across, with its top at 14%. The caption
        // fills the band from 52% to 92% with text 24% high. At 60 pixels high this gives a
        // 20.4-pixel sign and a 14-pixel font.
        const qreal symbolSize = h * 0.34;
        paintSymbol(painter, look.symbol,
                    QRectF(area.center().x() - symbolSize / 2, h * 0.14, symbolSize, symbolSize));
        painter.setPen(Qt::white);
        painter.setFont(captionFont(int(h * 0.24)));
        painter.drawText(QRectF(0, h * 0.52, size.width(), h * 0.4), Qt::AlignCenter,
                         QLatin1String(look.caption));
        return image;
    }

    QImage drawLogo(const QSize& size) const {
        QImage image = blank(size, screenGround());
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF area(0, 0, size.width(), size.height());
        paintFace(painter, area, QColor(55, 71, 79));
        const qreal h = size.height();
        // A spindle nose: the emblem of the brand.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 152, 0));
        // An orange disc 0.6 of the height across, with a 0.24 disc in the plate colour drawn over
        // its middle.
        painter.drawEllipse(QRectF(h * 0.25, h * 0.2, h * 0.6, h * 0.6));
        painter.setBrush(QColor(55, 71, 79));
        painter.drawEllipse(QRectF(h * 0.43, h * 0.38, h * 0.24, h * 0.24));
        // The text starts past the emblem at 1.05 heights and leaves 0.05 of a height free on the
        // right.
        const QRectF text(h * 1.05, 0, size.width() - h * 1.1, h);
        // Sized to the height, then shrunk until the words fit the plate's width.
        QFont font = captionFont(int(h * 0.5));
        // Measured on the whole caption, but drawn in two parts: the first word in white, then the
        // second word in orange, shifted by the width of the first word and its space.
        while (font.pixelSize() > 6 &&
               QFontMetrics(font).horizontalAdvance(QStringLiteral("OVRA3 CNC")) > text.width())
            font.setPixelSize(font.pixelSize() - 1);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("OVRA3"));
        const int brandWidth = painter.fontMetrics().horizontalAdvance(QStringLiteral("OVRA3 "));
        painter.setPen(QColor(255, 152, 0));
        painter.drawText(text.adjusted(brandWidth, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         QStringLiteral("CNC"));
        return image;
    }

    QString folder;
    QSizeF scale;
};

// Takes text such as "1024x768", with a lower-case x only. It fails on a part count other than
// two, on parts that are not numbers, or on a zero or negative size.
bool parseSize(const QString& text, QSize& size) {
    const QStringList parts = text.split(QLatin1Char('x'));
    bool wide = false;
    bool high = false;
    if (parts.size() == 2)
        size = QSize(parts[0].toInt(&wide), parts[1].toInt(&high));
    return wide && high && !size.isEmpty();
}

} // namespace

int main(int argc, char** argv) {
    // The application object comes first, since the images draw text with fonts.
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    QSize screen;
    // Exits with 2 for wrong arguments, 1 when a folder or file cannot be written, and 0 when
    // every image was saved.
    if (arguments.size() != 3 || !parseSize(arguments[2], screen)) {
        std::fprintf(stderr, "usage: starter-bitmaps FOLDER WIDTHxHEIGHT\n");
        return 2;
    }
    // mkpath also makes missing parent folders and succeeds when the folder already exists.
    if (!QDir().mkpath(arguments[1])) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(arguments[1]));
        return 1;
    }
    return StarterBitmaps(arguments[1], screen).writeAll() ? 0 : 1;
}

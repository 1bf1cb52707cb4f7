#include "PreviewEnvironment.h"

namespace ovra {

namespace {
QString resourcePath(int resourceId) {
    switch (resourceId) {
    case 104:
        return QStringLiteral(":/images/splash.bmp");
    case 133:
        return QStringLiteral(":/images/default-image.bmp");
    case 135:
        return QStringLiteral(":/images/joystick.bmp");
    case 138:
        return QStringLiteral(":/images/led-green.bmp");
    case 139:
        return QStringLiteral(":/images/led-red.bmp");
    case 140:
        return QStringLiteral(":/images/led-yellow.bmp");
    case 147:
        return QStringLiteral(":/images/toolpath.bmp");
    default:
        return {};
    }
}
} // namespace

QImage PreviewEnvironment::builtInImage(int resourceId) {
    auto found = images.constFind(resourceId);
    if (found != images.constEnd())
        return *found;
    QImage image(resourcePath(resourceId));
    images.insert(resourceId, image);
    return image;
}

} // namespace ovra

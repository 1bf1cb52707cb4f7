#include "PreviewEnvironment.h"

namespace ovra {

namespace {
QString resourcePath(int resourceId) {
    switch (resourceId) {
    case 104:
        return QStringLiteral(":/images/splash.png");
    case 133:
        return QStringLiteral(":/images/default-image.png");
    case 135:
        return QStringLiteral(":/images/joystick.png");
    case 138:
        return QStringLiteral(":/images/led-green.png");
    case 139:
        return QStringLiteral(":/images/led-red.png");
    case 140:
        return QStringLiteral(":/images/led-yellow.png");
    case 147:
        return QStringLiteral(":/images/toolpath.png");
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

#include "OvraResources.h"

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE must be expanded outside any namespace.
void initOvraResources() {
    Q_INIT_RESOURCE(ovra_images);
}

#pragma once

#include <QIcon>

namespace ovra::KindIcons {

// A small picture per kind for lists of controls: a tinted square with the kind's letter.
// Needs a GUI application; unknown kinds get a grey square.
QIcon forKind(qint32 kind);

} // namespace ovra::KindIcons

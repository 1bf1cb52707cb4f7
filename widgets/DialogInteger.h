#pragma once

#include <QString>

#include <optional>

namespace ovra {

// A signed decimal integer as typed into a dialog field: surrounding blanks allowed, nothing
// else; a value outside the 32-bit range does not parse rather than wrap.
std::optional<qint32> parseDialogInteger(const QString& text);

} // namespace ovra

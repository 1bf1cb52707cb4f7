#pragma once

#include <QString>

namespace ovra {

// Why reading or writing a screen set failed; the user's text is made from it above this layer.
struct ScreenSetError {
    enum class Kind {
        None,
        UnexpectedEnd,   // the file ends inside the count or a record
        BadStringLength, // a 64-bit string length beyond a non-negative int32
        FileSystem,      // the file could not be opened or read
        SaveFailed,      // the file could not be written; detail says why
    };

    Kind kind = Kind::None;
    QString fileName;
    QString detail;

    explicit operator bool() const { return kind != Kind::None; }
};

} // namespace ovra

#pragma once

#include "CodePage.h"

#include <QString>

namespace ovra {

// The screen-set state besides the records and their colours, which the document holds, shared
// by the view, the previews and the document: one object, passed by reference to whoever
// needs it.
struct ScreenSetContext {
    explicit ScreenSetContext(const QByteArray& codePageName) : codePage(codePageName) {}

    // Folder of the last screen set read, with a trailing separator; empty before any load.
    QString screenSetFolder;
    // Set while a load asks for the password: no selection frames are drawn meanwhile.
    bool passwordPromptActive = false;
    CodePage codePage;
};

} // namespace ovra

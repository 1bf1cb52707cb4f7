#pragma once

#include "ControlView.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <optional>
#include <vector>

namespace ovra {

// The Windows ANSI code pages a screen set's texts can be written in, and a guess of which one
// a set uses from the bytes of its texts.
namespace WindowsCodePages {

struct Page {
    const char* name;  // as the converters know it
    int windowsNumber; // as Windows numbers it
    QString caption() const;
};

const std::vector<Page>& offered();
// The offered page of this name (any letter case), or nothing.
std::optional<Page> find(const QByteArray& name);

// The page the texts are most likely written in, when the detector is sure and every text
// decodes in it exactly; nothing for pure ASCII or an unsure guess.
std::optional<QByteArray> guess(const QByteArrayList& texts);

// The page a set's texts are most likely written in, as `guess` tells from the texts that hold
// words: captions, scripts, picture names, labels and DRO formats. The designer and the tool
// both ask this, so they read a set alike.
std::optional<QByteArray> guessForSet(ControlView records);

// The page a detector's charset name stands for, when it is one of the offered pages.
std::optional<QByteArray> pageForDetectedCharset(const QByteArray& charset);

} // namespace WindowsCodePages

} // namespace ovra

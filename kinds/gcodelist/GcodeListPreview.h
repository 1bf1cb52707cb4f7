#pragma once

#include "PreviewItem.h"

namespace ovra {

class SimulatedMachine;

// A G-code list: program lines at the configured line count, the middle one on a white band.
// The designer shows sample lines; a running set shows the loaded program with its current line
// on the band.
class GcodeListPreview : public PreviewItem {
public:
    using PreviewItem::PreviewItem;

    static const char* sampleLine(int index);
    static constexpr int sampleLineCount = 11;

    void setLineCount(qint32 count) { lines = count; }
    // The program line (counted from 0) a running list shows in the row counted from the top,
    // the band being row `marked`; -1 for a row above the start or past the end.
    static qint64 programLineInRow(const SimulatedMachine& machine, int row, int marked);
    qint32 lineCount() const { return lines; }

protected:
    void paintClient(QPainter& painter, const QRect& client) override;
    bool clientIsOpaque() const override { return true; }
    quint64 liveKey() const override;

private:
    // The text of the row counted from the top, `marked` being the band's row.
    QString rowText(int row, int marked, int& sampleIndex) const;

    qint32 lines = 10;
};

} // namespace ovra

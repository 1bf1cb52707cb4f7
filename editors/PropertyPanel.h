#pragma once

#include "ControlEdit.h"
#include "PropertyRow.h"

#include <QDockWidget>
#include <QTimer>

#include <functional>
#include <optional>

class QFormLayout;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace ovra {

class BitmapBrowser;
class ControlSettingsLauncher;
class PropertyField;
class ScreenEditor;
struct KindEntry;
struct ScreenSetContext;

// The "属性" dock: the fields of the selected controls by kind, under the captions of their
// settings dialogs. Several selected controls show the fields they share, mixed where their
// values differ. Every change is one undo step; typing into a text is one step until the field
// is left. With nothing selected it shows the screen.
class PropertyPanel : public QDockWidget {
    Q_OBJECT
public:
    PropertyPanel(ScreenEditor& editor, ControlSettingsLauncher& settingsLauncher,
                  BitmapBrowser& browser, const ScreenSetContext& context,
                  QWidget* parent = nullptr);

    // Shows the selection now; changes otherwise show on the next turn of the event loop,
    // once however many arrive.
    void refresh();
    const PropertyRows& rows() const { return shownRows; }
    // The field of a row by its shared key; null when the row is not shown.
    PropertyField* field(const QString& key) const;
    QString title() const;
    QString warning() const;
    QString screenText() const;
    QPushButton& coloursButton() { return *colours; }

signals:
    void screenColoursRequested();

private:
    using Change = std::function<void(ControlRecord&)>;

    void buildPages();
    void scheduleRefresh() { refreshTimer.start(); }
    void showRows(const PropertyRows& rows);
    PropertyField* makeField(const PropertyRow& row);
    void markManualTopics(const KindEntry& kind);
    void showValues();
    std::optional<QVariant> shownValue(const PropertyRow& row) const;
    void edit(std::size_t row, const QVariant& input, bool typing);
    void pressButton(std::size_t row);
    std::optional<Change> changeFor(const PropertyRow& row, const QVariant& input);
    void apply(const PropertyRow& row, const Change& change, quint64 burst);
    void showWarning();
    std::vector<ControlId> selectedIds() const;

    ScreenEditor& editor;
    ControlSettingsLauncher& settingsLauncher;
    BitmapBrowser& browser;
    const ScreenSetContext& context;
    QStackedWidget* pages = nullptr;
    QLabel* screenLabel = nullptr;
    QPushButton* colours = nullptr;
    QLabel* heading = nullptr;
    QWidget* form = nullptr;
    QFormLayout* formLayout = nullptr;
    QLabel* warningLine = nullptr;
    QTimer refreshTimer;

    PropertyRows shownRows;
    std::vector<PropertyField*> fields;
    std::vector<ControlId> shownIds;
    // Why the last input was not taken; cleared by the next one taken.
    QString refusal;
    quint64 typingBurst = 0;
};

} // namespace ovra

#include "PropertyPanel.h"

#include "BitmapBrowser.h"
#include "ChoiceField.h"
#include "ControlSettingsLauncher.h"
#include "DialogInteger.h"
#include "FlagField.h"
#include "IntegerEdit.h"
#include "KindRegistry.h"
#include "LineField.h"
#include "ManualTopic.h"
#include "ScreenEditor.h"
#include "ScreenSetContext.h"
#include "ScriptField.h"
#include "SelectionProperties.h"
#include "SettingsDialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace ovra {

namespace {

using Editor = PropertyRow::Editor;

bool isText(Editor editor) {
    return editor == Editor::Text || editor == Editor::Script || editor == Editor::Bitmap;
}

bool isNumber(Editor editor) {
    return editor == Editor::Integer || editor == Editor::HotKey || editor == Editor::Position;
}

// A stored text as its field compares it with what was typed.
QString asField(const PropertyRow& row, const QString& text) {
    return row.editor == Editor::Script ? ScriptField::asTyped(text) : text;
}

// Checking every selected control for a duplicate walks the whole set each time.
constexpr std::size_t hotKeyCheckLimit = 16;

} // namespace

PropertyPanel::PropertyPanel(ScreenEditor& editor, ControlSettingsLauncher& settingsLauncher,
                             BitmapBrowser& browser, const ScreenSetContext& context,
                             QWidget* parent)
    : QDockWidget(tr("属性"), parent), editor(editor), settingsLauncher(settingsLauncher),
      browser(browser), context(context) {
    setObjectName(QStringLiteral("propertyPanel"));
    buildPages();
    refreshTimer.setSingleShot(true);
    refreshTimer.setInterval(0);
    connect(&refreshTimer, &QTimer::timeout, this, &PropertyPanel::refresh);
    const EditingState& state = editor.editingState();
    connect(&state, &EditingState::selectionChanged, this, &PropertyPanel::scheduleRefresh);
    connect(&state, &EditingState::screenChanged, this, &PropertyPanel::scheduleRefresh);
    ScreenSetDocument& document = editor.document;
    connect(&document, &ScreenSetDocument::edited, this, &PropertyPanel::scheduleRefresh);
    connect(&document, &ScreenSetDocument::controlsReset, this, &PropertyPanel::scheduleRefresh);
    refresh();
}

void PropertyPanel::buildPages() {
    pages = new QStackedWidget(this);

    auto* screenPage = new QWidget(pages);
    auto* screenLayout = new QFormLayout(screenPage);
    screenLabel = new QLabel(screenPage);
    colours = new QPushButton(tr("屏幕颜色…"), screenPage);
    screenLayout->addRow(tr("屏幕"), screenLabel);
    screenLayout->addRow(colours);
    connect(colours, &QPushButton::clicked, this, &PropertyPanel::screenColoursRequested);
    pages->addWidget(screenPage);

    auto* controlPage = new QWidget(pages);
    auto* column = new QVBoxLayout(controlPage);
    heading = new QLabel(controlPage);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    column->addWidget(heading);
    auto* scroll = new QScrollArea(controlPage);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    form = new QWidget(scroll);
    formLayout = new QFormLayout(form);
    formLayout->setRowWrapPolicy(QFormLayout::WrapLongRows);
    scroll->setWidget(form);
    column->addWidget(scroll, 1);
    warningLine = new QLabel(controlPage);
    warningLine->setWordWrap(true);
    warningLine->setStyleSheet(QStringLiteral("color: #b00000;"));
    warningLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    warningLine->hide();
    column->addWidget(warningLine);
    pages->addWidget(controlPage);

    setWidget(pages);
}

std::vector<ControlId> PropertyPanel::selectedIds() const {
    std::vector<ControlId> ids;
    for (ControlId id : editor.selection().members()) {
        if (editor.document.find(id))
            ids.push_back(id);
    }
    return ids;
}

void PropertyPanel::refresh() {
    refreshTimer.stop();
    std::vector<ControlId> ids = selectedIds();
    if (ids != shownIds) {
        typingBurst = 0;
        refusal.clear();
        shownIds = std::move(ids);
    }
    screenLabel->setText(QString::number(editor.currentScreen()));
    const PropertyRows rows = SelectionProperties::sharedRows(editor.document, shownIds);
    pages->setCurrentIndex(rows.empty() ? 0 : 1);
    if (rows.empty())
        return;
    const KindEntry* kind = KindRegistry::forKind(editor.document.find(shownIds.front())->kind);
    heading->setText(shownIds.size() == 1 ? KindRegistry::caption(*kind)
                                          : tr("已选 %1 个控件").arg(shownIds.size()));
    showRows(rows);
    markManualTopics(*kind);
    showValues();
    showWarning();
}

// The fields stay while the rows stay, so a field being typed into keeps its focus.
void PropertyPanel::showRows(const PropertyRows& rows) {
    const auto sameRows = [&rows, this] {
        if (rows.size() != shownRows.size())
            return false;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].sharedKey() != shownRows[i].sharedKey() ||
                rows[i].caption != shownRows[i].caption)
                return false;
        }
        return true;
    };
    if (sameRows())
        return;
    while (formLayout->rowCount() > 0)
        formLayout->removeRow(0);
    fields.clear();
    shownRows = rows;
    for (std::size_t i = 0; i < shownRows.size(); ++i) {
        PropertyField* field = makeField(shownRows[i]);
        connect(field, &PropertyField::edited, this,
                [this, i](const QVariant& input, bool typing) { edit(i, input, typing); });
        connect(field, &PropertyField::typingFinished, this, [this] { typingBurst = 0; });
        connect(field, &PropertyField::buttonClicked, this, [this, i] { pressButton(i); });
        formLayout->addRow(shownRows[i].caption, field);
        fields.push_back(field);
    }
}

// F1 over a field or its caption opens the manual where that field is explained.
void PropertyPanel::markManualTopics(const KindEntry& kind) {
    for (std::size_t i = 0; i < shownRows.size(); ++i) {
        const QString topic = ManualTopic::ofField(kind, shownRows[i]);
        fields[i]->setProperty(ManualTopic::property, topic);
        if (QWidget* caption = formLayout->labelForField(fields[i]))
            caption->setProperty(ManualTopic::property, topic);
    }
}

PropertyField* PropertyPanel::makeField(const PropertyRow& row) {
    switch (row.editor) {
    case Editor::Choice:
        return new ChoiceField(row.choices, form);
    case Editor::Flag:
        return new FlagField(form);
    case Editor::Script:
        return new ScriptField(form);
    case Editor::Text:
        return new LineField(LineField::Apply::WhileTyping, QString(), form);
    case Editor::Bitmap:
        return new LineField(LineField::Apply::WhileTyping, tr("浏览"), form);
    case Editor::HotKey:
        return new LineField(LineField::Apply::WhenDone, tr("设置热键"), form);
    case Editor::Integer:
        return new LineField(LineField::Apply::WhenDone, QString(), form);
    case Editor::Position: {
        auto* field = new LineField(LineField::Apply::WhenDone, QString(), form);
        field->acceptDigitsOnly();
        return field;
    }
    }
    return nullptr;
}

void PropertyPanel::showValues() {
    for (std::size_t i = 0; i < shownRows.size(); ++i)
        fields[i]->showValue(shownValue(shownRows[i]));
}

std::optional<QVariant> PropertyPanel::shownValue(const PropertyRow& row) const {
    const std::optional<ControlFields::Value> value =
        SelectionProperties::commonValue(editor.document, shownIds, row);
    if (!value)
        return std::nullopt;
    if (const auto* bytes = std::get_if<QByteArray>(&*value))
        return context.codePage.decode(*bytes);
    const qint32 number = std::get<qint32>(*value);
    if (isNumber(row.editor))
        return QString::number(number);
    return number;
}

void PropertyPanel::edit(std::size_t row, const QVariant& input, bool typing) {
    const PropertyRow edited = shownRows[row];
    const std::optional<Change> change = changeFor(edited, input);
    if (!change) {
        showWarning();
        return;
    }
    refusal.clear();
    quint64 burst = 0;
    if (typing) {
        if (typingBurst == 0)
            typingBurst = editor.document.newBurst();
        burst = typingBurst;
    }
    apply(edited, *change, burst);
}

// What an input does to each control; nothing, with the reason kept, when it is refused.
std::optional<PropertyPanel::Change> PropertyPanel::changeFor(const PropertyRow& row,
                                                              const QVariant& input) {
    if (isText(row.editor)) {
        const QString text = input.toString();
        const QStringList missing = context.codePage.charactersNotStorable(text);
        if (!missing.isEmpty()) {
            refusal = SettingsDialog::notStorableMessage(context.codePage.name(), missing);
            return std::nullopt;
        }
        const CodePage& page = context.codePage;
        return [text, &page, row](ControlRecord& record) {
            const QByteArray stored = std::get<QByteArray>(ControlFields::get(record, row.field));
            // An unchanged text keeps its exact bytes.
            if (asField(row, page.decode(stored)) != text)
                ControlFields::set(record, row.field, page.encode(text));
        };
    }
    qint32 value = input.toInt();
    if (isNumber(row.editor)) {
        const std::optional<qint32> number = parseDialogInteger(input.toString());
        if (!number) {
            refusal = IntegerEdit::notAnIntegerText();
            return std::nullopt;
        }
        value = *number;
    }
    return
        [value, row](ControlRecord& record) { SelectionProperties::setValue(record, row, value); };
}

void PropertyPanel::apply(const PropertyRow& row, const Change& change, quint64 burst) {
    editor.document.changeControls(
        tr("属性: %1").arg(row.caption), shownIds,
        [&change](std::vector<ControlRecord>& copies) {
            for (ControlRecord& copy : copies)
                change(copy);
        },
        burst);
    // The document's signal brings the new values: refreshing here could delete the field
    // whose signal is still being delivered.
}

void PropertyPanel::pressButton(std::size_t row) {
    const PropertyRow pressed = shownRows[row];
    if (pressed.editor == Editor::HotKey) {
        const qint32 code = settingsLauncher.captureHotKey(this);
        apply(pressed, *changeFor(pressed, QString::number(code)), 0);
        return;
    }
    const std::optional<QVariant> shown = shownValue(pressed);
    QString name = shown ? shown->toString() : QString();
    if (browser.browse(this, name))
        edit(row, name, false);
}

void PropertyPanel::showWarning() {
    QStringList lines;
    if (!refusal.isEmpty())
        lines.append(refusal);
    for (std::size_t i = 0; i < shownIds.size() && i < hotKeyCheckLimit; ++i) {
        const QString duplicate = settingsLauncher.duplicateHotKeyText(shownIds[i]);
        if (!duplicate.isEmpty()) {
            lines.append(duplicate);
            break;
        }
    }
    warningLine->setText(lines.join(QLatin1Char('\n')));
    warningLine->setVisible(!lines.isEmpty());
}

PropertyField* PropertyPanel::field(const QString& key) const {
    for (std::size_t i = 0; i < shownRows.size(); ++i) {
        if (shownRows[i].sharedKey() == key)
            return fields[i];
    }
    return nullptr;
}

QString PropertyPanel::title() const {
    return pages->currentIndex() == 1 ? heading->text() : QString();
}

QString PropertyPanel::warning() const {
    return warningLine->isVisible() ? warningLine->text() : QString();
}

QString PropertyPanel::screenText() const {
    return pages->currentIndex() == 0 ? screenLabel->text() : QString();
}

} // namespace ovra

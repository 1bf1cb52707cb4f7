#pragma once

#include <QDialog>
#include <QStringList>

#include <optional>

namespace ovra {

class CodePage;
class DialogRunner;

// Base of the settings dialogs: public values that the caller sets before and reads after the
// modal run, copied into the controls and back. OK takes the controls first and stays open
// when a number does not parse; the kind's own checks come after.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SettingsDialog(DialogRunner& runner, QWidget* parent = nullptr);

    virtual void putValuesToControls() = 0;
    // False, after the framework's message, when a number field does not parse.
    virtual bool takeValuesFromControls() = 0;

    void accept() override;

    // The set's code page: OK is refused while a text that changed holds a character the page
    // cannot store, so no text is ever saved with characters replaced.
    void setCodePage(const CodePage* page) { codePage = page; }
    // The refusal of a text with characters the code page cannot store, naming them.
    static QString notStorableMessage(const QByteArray& codePageName, const QStringList& missing);

protected:
    // The texts the record stores, as the public values hold them, in a fixed order.
    virtual QStringList storedTexts() const { return {}; }
    // Runs after the values were taken on OK; false keeps the dialog open.
    virtual bool confirmOk() { return true; }
    // The notice of the button, DRO and LED dialogs: an OEM code given without choosing the
    // OEM function is kept, but the controller ignores it.
    void warnIfOemCodeIgnored(bool oemCodeChosen, qint32 oemCode);

    DialogRunner& runner;

private:
    bool numbersParse();
    bool textsStorable();

    const CodePage* codePage = nullptr;
    // The texts as they were filled in: unchanged ones keep their bytes and need no check.
    std::optional<QStringList> textsAtStart;
};

} // namespace ovra

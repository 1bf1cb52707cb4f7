#pragma once

#include "ScreenSetData.h"

#include <QObject>
#include <QString>

#include <optional>

class QWidget;

namespace ovra {

class CodePage;
class CodePageChoice;
class DialogRunner;
class EditingState;
class FileChangeWatch;
class ScreenSetDocument;
struct ScreenSetContext;

// The open screen set as a file: its name, the open, save and save-as flow and the prompts.
// What it reads goes into the document, which holds the controls and tells whoever shows them;
// the set is modified exactly while its undo stack is away from the step last saved.
class DocumentFiles : public QObject {
    Q_OBJECT
public:
    DocumentFiles(ScreenSetDocument& document, EditingState& editing, ScreenSetContext& context,
                  CodePageChoice& codePages, DialogRunner& runner, QWidget* dialogParent);

    static QString untitledName() { return tr("未命名"); }

    const QString& pathName() const { return path; }
    QString title() const;
    bool isModified() const;

    // Reads a whole screen set and only then replaces the open one; on failure the error is
    // shown and the open set stays exactly as it was.
    bool openDocument(const QString& fileName);
    bool saveDocument(const QString& fileName);
    // Ctrl+N: an empty untitled set on screen 1 with the default colours; the clipboard stays.
    void newDocument();
    // A starter set as an untitled set, its images shown from the starter's folder until it is
    // saved; the save copies the starter's Bitmaps folder and simulation file beside the set.
    bool openStarter(const QString& setFile);
    // An untitled set begun from a starter can be saved before any edit: saving brings its files.
    bool startedFromStarter() const { return !starterFile.isEmpty(); }
    // The starter an untitled set was begun from; empty once it is saved or replaced.
    const QString& starterSetFile() const { return starterFile; }
    // Reads another set whole and unlocks it as opening would, leaving the open one as it is;
    // on failure the error is shown. `codePage` names the page its texts were read in.
    std::optional<ScreenSetData> readOtherSet(const QString& fileName, QByteArray& codePage);
    // Shows the set's texts in another code page; their bytes stay as they are.
    void changeCodePage(const QByteArray& name);

    // The user's commands, with their file dialogs.
    bool fileOpen();
    bool fileSave();
    bool fileSaveAs();
    // Asks whether to save a modified document; false when the user cancels.
    bool saveModified();
    // Another program changed the open file: an unmodified set is offered to be read again.
    void offerReload();
    // What notices such changes.
    FileChangeWatch& fileWatch() { return *diskWatch; }

    // Opens a recovery copy, read in its code page, as the unsaved edit of the set at
    // originalPath (empty: untitled).
    bool restoreRecovered(const QString& copyPath, const QString& originalPath,
                          const QByteArray& codePage);

signals:
    void titleChanged(const QString& title);
    void modifiedChanged(bool modified);
    // A file was opened or saved under this name.
    void fileUsed(const QString& fileName);
    void codePageChanged(const QByteArray& name);
    // The user chose another code page: every text shown must be decoded anew.
    void textsToDecodeAgain();

private:
    struct LoadedSet;
    // An empty code page: the one fixed for the file, else a guess.
    std::optional<LoadedSet> readSet(const QString& fileName, const QByteArray& codePage = {});
    bool parseInto(const QByteArray& bytes, const QByteArray& codePage, LoadedSet& loaded);
    void adopt(const QString& fileName, LoadedSet loaded);
    bool askPassword(const QByteArray& password, const CodePage& codePage);
    void setCodePage(const QByteArray& name);
    void becomeUntitled();
    void setPath(const QString& fileName);
    void showError(const QString& text);
    enum class ChangedFileChoice { Overwrite, SaveElsewhere, Cancel };
    ChangedFileChoice askAboutChangedFile(const QString& fileName);

    ScreenSetDocument& document;
    EditingState& editing;
    ScreenSetContext& context;
    CodePageChoice& codePages;
    DialogRunner& runner;
    QWidget* dialogParent;
    FileChangeWatch* diskWatch;
    QString path;
    // The starter an untitled set was begun from, until the set is saved or replaced.
    QString starterFile;
    bool reloadOffered = false;
};

} // namespace ovra

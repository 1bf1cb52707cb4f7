/*
 * Runs the open screen set as a document: its absolute path, its modified flag and the new, open,
 * save and save-as commands with their file dialogs and prompts. Loading has two stages. readSet
 * reads, decodes and password-checks a file into a LoadedSet without touching the open set. Only
 * after that does adopt replace the view's controls and the shared context's colours, folder and
 * code page. The code page comes from CodePageChoice, either fixed for the file or guessed from
 * its texts after a first read; changes of path and flag are reported through titleChanged,
 * modifiedChanged and fileUsed.
 */
#include "COvra1ScreenDoc.h"

#include "BusyCursor.h"

#include "CodePageChoice.h"
#include "ControlSet.h"
#include "DesignView.h"
#include "DialogRunner.h"
#include "PasswordDialog.h"
#include "ScreenSetContext.h"
#include "ScreenSetFile.h"
#include "ScreenSetReader.h"

#include <QFileInfo>

#include <memory>

namespace ovra {

namespace {
// Used by both file dialogs, so every file is offered whatever its extension.
const QString allFilesFilter = QStringLiteral("全部文件(*.*) (*)");
} // namespace

// What a file gave before it replaces the open set.
struct COvra1ScreenDoc::LoadedSet {
    // The set as parsed, with any colours the file lacks kept from the context at parse time.
    ScreenSetData data;
    // Name of the page the texts were decoded with; adopt makes it the current page.
    QByteArray codePage;
};

COvra1ScreenDoc::COvra1ScreenDoc(DesignView& view, ScreenSetContext& context,
                                 CodePageChoice& codePages, DialogRunner& runner,
                                 QWidget* dialogParent)
    : QObject(dialogParent), view(view), context(context), codePages(codePages), runner(runner),
      dialogParent(dialogParent) {}

// Untitled documents show untitledName; otherwise only the file name is shown, without its folder.
QString COvra1ScreenDoc::title() const {
    return path.isEmpty() ? untitledName() : QFileInfo(path).fileName();
}

// Emits only on a real change, so repeated calls with the same value signal nothing.
void COvra1ScreenDoc::setModifiedFlag(bool value) {
    if (modified == value)
        return;
    modified = value;
    emit modifiedChanged(modified);
}

void COvra1ScreenDoc::setPath(const QString& fileName) {
    // Stored absolute so titles and remembered code pages see one form of the path; empty means
    // untitled. titleChanged is emitted even when the path is unchanged.
    path = fileName.isEmpty() ? QString() : QFileInfo(fileName).absoluteFilePath();
    emit titleChanged(title());
}

void COvra1ScreenDoc::becomeUntitled() {
    setPath(QString());
    setModifiedFlag(false);
}

void COvra1ScreenDoc::showError(const QString& text) {
    runner.showMessage(dialogParent, text, DialogRunner::applicationTitle(), QMessageBox::Warning,
                       QMessageBox::Ok);
}

void COvra1ScreenDoc::newDocument() {
    view.resetSurface();
    context.colours = ScreenColours();
    context.screenSetFolder.clear();
    // With an empty path, fixedFor can return only the command-line override, so a new set uses
    // that page or else the fallback.
    const QByteArray fixed = codePages.fixedFor(QString());
    setCodePage(fixed.isEmpty() ? codePages.fallback() : fixed);
    view.rebuildPreviews();
    becomeUntitled();
}

bool COvra1ScreenDoc::openDocument(const QString& fileName) {
    std::optional<LoadedSet> loaded = readSet(fileName);
    if (!loaded)
        return false;
    // Only a fully read and unlocked set reaches adopt; on failure the open set, its path and its
    // flag stay as they were.
    adopt(fileName, std::move(*loaded));
    setPath(fileName);
    setModifiedFlag(false);
    emit fileUsed(path);
    return true;
}

namespace {
// Collects the byte texts of every record that the code page guess looks at: button names,
// scripts, bitmap names, labels and DRO formats.
QByteArrayList textsOf(const ControlList& records) {
    QByteArrayList texts;
    for (const auto& record : records) {
        texts << record->buttonName << record->scriptText << record->bitmapName << record->labelText
              << record->droFormat;
    }
    return texts;
}
} // namespace

// The whole file is read, decoded and unlocked before anything of the open set changes.
std::optional<COvra1ScreenDoc::LoadedSet> COvra1ScreenDoc::readSet(const QString& fileName,
                                                                   const QByteArray& codePage) {
    // Held in a unique_ptr so the wait cursor can be dropped before any dialog; each early return
    // either resets it or lets it go out of scope.
    auto busy = std::make_unique<BusyCursor>();
    QByteArray bytes;
    if (const ScreenSetError error = ScreenSetFile::readBytes(fileName, bytes)) {
        busy.reset();
        showError(error.message());
        return std::nullopt;
    }
    LoadedSet loaded;
    // A page passed in, as a recovery copy does, wins. Otherwise the override or the page
    // remembered for this file is used, and if neither exists, the fallback for the first read.
    const QByteArray fixed = codePage.isEmpty() ? codePages.fixedFor(fileName) : codePage;
    if (!parseInto(bytes, fixed.isEmpty() ? codePages.fallback() : fixed, loaded)) {
        busy.reset();
        return std::nullopt;
    }
    if (fixed.isEmpty()) {
        // Wide texts are converted while reading: a guessed page means reading again.
        const QByteArray guessed = codePages.guessedOrFallback(textsOf(loaded.data.records));
        // For example, a file with no fixed page is first parsed in the fallback. If the guess
        // from its texts names another page, the same bytes are parsed again in that page, and a
        // failed second parse ends the load.
        if (guessed != loaded.codePage && !parseInto(bytes, guessed, loaded))
            return std::nullopt;
    }
    busy.reset(); // the password prompt wants the ordinary cursor
    // The stored password is compared as bytes in the set's code page, so the page must be settled
    // before the prompt.
    if (loaded.data.password && !askPassword(*loaded.data.password, CodePage(loaded.codePage))) {
        showError(QStringLiteral("密码错误"));
        return std::nullopt;
    }
    return loaded;
}

// An empty file is an empty set; colours the file does not hold keep their current values.
bool COvra1ScreenDoc::parseInto(const QByteArray& bytes, const QByteArray& codePage,
                                LoadedSet& loaded) {
    loaded.codePage = codePage;
    // Reset before every parse so a second parse with a guessed page starts from nothing.
    loaded.data = ScreenSetData();
    loaded.data.colours = context.colours;
    if (bytes.isEmpty())
        return true;
    if (const ScreenSetError error = ScreenSetReader(CodePage(codePage)).read(bytes, loaded.data)) {
        showError(error.message());
        return false;
    }
    return true;
}

void COvra1ScreenDoc::adopt(const QString& fileName, LoadedSet loaded) {
    BusyCursor rebuilding; // images are read here
    // The surface is cleared first and the folder and colours set before previews are rebuilt, so
    // images are found beside the set's file.
    view.resetSurface();
    // An empty fileName, as for an untitled recovered set, leaves no folder to look images up in.
    context.screenSetFolder = fileName.isEmpty() ? QString() : ScreenSetFile::folderOf(fileName);
    context.colours = loaded.data.colours;
    setCodePage(loaded.codePage);
    view.controlSet().controlList = std::move(loaded.data.records);
    view.rebuildPreviews();
}

bool COvra1ScreenDoc::askPassword(const QByteArray& password, const CodePage& codePage) {
    PasswordDialog dialog(dialogParent);
    // True only while the modal prompt runs; it is cleared as soon as runModal returns.
    context.passwordPromptActive = true;
    const int result = runner.runModal(dialog);
    context.passwordPromptActive = false;
    // A cancelled prompt counts as an empty entry, which is encoded and compared like any other.
    const QString entered = result == QDialog::Accepted ? dialog.passwordText : QString();
    return codePage.encode(entered) == password;
}

void COvra1ScreenDoc::setCodePage(const QByteArray& name) {
    // Emits codePageChanged only when the name differs from the page in use.
    if (name == context.codePage.name())
        return;
    context.codePage = CodePage(name);
    emit codePageChanged(name);
}

// The user's menu choice. Unlike setCodePage, it is remembered for the current path (nothing is
// stored while untitled), and previews are redrawn in the new page.
void COvra1ScreenDoc::changeCodePage(const QByteArray& name) {
    if (name == context.codePage.name())
        return;
    setCodePage(name);
    codePages.remember(path, name);
    view.rebuildPreviews();
}

bool COvra1ScreenDoc::saveDocument(const QString& fileName) {
    const ControlSet& controls = view.controlSet();
    ScreenSetError error;
    {
        // Scoped so the wait cursor is gone before an error dialog appears.
        BusyCursor saving;
        error = ScreenSetFile::save(fileName, controls.controlList, context.colours);
    }
    // On failure the path, folder and flag keep their old values.
    if (error) {
        showError(error.message());
        return false;
    }
    // Images are looked up beside the file, wherever it now lives, and its texts are in the
    // page they were shown in.
    context.screenSetFolder = ScreenSetFile::folderOf(fileName);
    codePages.remember(fileName, context.codePage.name());
    setPath(fileName);
    setModifiedFlag(false);
    emit fileUsed(path);
    return true;
}

// False when the user cancels the save prompt or the file dialog, or when the file fails to open.
bool COvra1ScreenDoc::fileOpen() {
    if (!saveModified())
        return false;
    const QString fileName = runner.getOpenFileName(dialogParent, QStringLiteral("打开"),
                                                    QFileInfo(path).absolutePath(), allFilesFilter);
    return !fileName.isEmpty() && openDocument(fileName);
}

bool COvra1ScreenDoc::fileSave() {
    // An untitled document goes through Save As so the user picks a name.
    return path.isEmpty() ? fileSaveAs() : saveDocument(path);
}

bool COvra1ScreenDoc::fileSaveAs() {
    // Untitled documents suggest untitledName; otherwise the current full path is suggested.
    const QString suggestion = path.isEmpty() ? untitledName() : path;
    const QString fileName =
        runner.getSaveFileName(dialogParent, QStringLiteral("另存为"), suggestion, allFilesFilter);
    return !fileName.isEmpty() && saveDocument(fileName);
}

bool COvra1ScreenDoc::saveModified() {
    if (!modified)
        return true;
    const auto answer =
        runner.showMessage(dialogParent, QStringLiteral("是否要保存对%1的更改?").arg(title()),
                           DialogRunner::applicationTitle(), QMessageBox::Warning,
                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::No)
        return true;
    // Yes saves. If that leads to Save As and the user cancels it, false is returned and the
    // caller's action stops.
    return fileSave();
}

// Bitmaps are named relative to the set's own folder, not the copy's.
bool COvra1ScreenDoc::restoreRecovered(const QString& copyPath, const QString& originalPath,
                                       const QByteArray& codePage) {
    // The copy is read in the page stored with it; an empty page falls back to the usual choice
    // inside readSet.
    std::optional<LoadedSet> loaded = readSet(copyPath, codePage);
    if (!loaded)
        return false;
    adopt(originalPath, std::move(*loaded));
    // The path becomes the original's, so a later save writes the set where it came from, not over
    // the copy.
    setPath(originalPath);
    // Marked modified because the recovered edits are not yet in the original file.
    setModifiedFlag(true);
    return true;
}

} // namespace ovra

#include "DocumentFiles.h"

#include "BusyCursor.h"

#include "CodePageChoice.h"
#include "DialogRunner.h"
#include "EditingState.h"
#include "FileChangeWatch.h"
#include "PasswordDialog.h"
#include "ScreenSetContext.h"
#include "ScreenSetDocument.h"
#include "ScreenSetErrorText.h"
#include "ScreenSetFile.h"
#include "ScreenSetReader.h"
#include "StarterCompanions.h"

#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>

#include <memory>

namespace ovra {

namespace {
// Asked for each time, so that it follows the language of the interface.
QString allFilesFilter() {
    return DocumentFiles::tr("全部文件(*.*) (*)");
}
} // namespace

// What a file gave before it replaces the open set.
struct DocumentFiles::LoadedSet {
    ScreenSetData data;
    QByteArray codePage;
};

DocumentFiles::DocumentFiles(ScreenSetDocument& document, EditingState& editing,
                             ScreenSetContext& context, CodePageChoice& codePages,
                             DialogRunner& runner, QWidget* dialogParent)
    : QObject(dialogParent), document(document), editing(editing), context(context),
      codePages(codePages), runner(runner), dialogParent(dialogParent),
      diskWatch(new FileChangeWatch(this)) {
    connect(diskWatch, &FileChangeWatch::changed, this, &DocumentFiles::offerReload);
    connect(&document.undoStack(), &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit modifiedChanged(!clean); });
}

QString DocumentFiles::title() const {
    return path.isEmpty() ? untitledName() : QFileInfo(path).fileName();
}

bool DocumentFiles::isModified() const {
    return !document.undoStack().isClean();
}

void DocumentFiles::setPath(const QString& fileName) {
    path = fileName.isEmpty() ? QString() : QFileInfo(fileName).absoluteFilePath();
    starterFile.clear();
    emit titleChanged(title());
}

// A set just made has nothing to undo: its stack is clean.
void DocumentFiles::becomeUntitled() {
    setPath(QString());
    diskWatch->follow(QString(), FileIdentity());
}

void DocumentFiles::showError(const QString& text) {
    runner.showMessage(dialogParent, text, DialogRunner::applicationTitle(), QMessageBox::Warning,
                       QMessageBox::Ok);
}

void DocumentFiles::newDocument() {
    context.screenSetFolder.clear();
    const QByteArray fixed = codePages.fixedFor(QString());
    setCodePage(fixed.isEmpty() ? codePages.fallback() : fixed);
    editing.startOver([this] { document.replaceAll({}, ScreenColours()); });
    becomeUntitled();
}

// Read as any set, so its images are looked up in its own folder; then it has no file.
bool DocumentFiles::openStarter(const QString& setFile) {
    std::optional<LoadedSet> loaded = readSet(setFile);
    if (!loaded)
        return false;
    adopt(setFile, std::move(*loaded));
    becomeUntitled();
    starterFile = QFileInfo(setFile).absoluteFilePath();
    return true;
}

bool DocumentFiles::openDocument(const QString& fileName) {
    // Taken before reading: a change while the file is read shows as a change afterwards.
    const FileIdentity opened = FileIdentity::of(fileName);
    std::optional<LoadedSet> loaded = readSet(fileName);
    if (!loaded)
        return false;
    adopt(fileName, std::move(*loaded));
    setPath(fileName);
    diskWatch->follow(path, opened);
    emit fileUsed(path);
    return true;
}

// The whole file is read, decoded and unlocked before anything of the open set changes.
std::optional<DocumentFiles::LoadedSet> DocumentFiles::readSet(const QString& fileName,
                                                               const QByteArray& codePage) {
    auto busy = std::make_unique<BusyCursor>();
    QByteArray bytes;
    if (const ScreenSetError error = ScreenSetFile::readBytes(fileName, bytes)) {
        busy.reset();
        showError(screenSetErrorText(error));
        return std::nullopt;
    }
    LoadedSet loaded;
    const QByteArray fixed = codePage.isEmpty() ? codePages.fixedFor(fileName) : codePage;
    if (!parseInto(bytes, fixed, loaded)) {
        busy.reset();
        return std::nullopt;
    }
    busy.reset(); // the password prompt wants the ordinary cursor
    if (loaded.data.password && !askPassword(*loaded.data.password, CodePage(loaded.codePage))) {
        showError(tr("密码错误"));
        return std::nullopt;
    }
    return loaded;
}

std::optional<ScreenSetData> DocumentFiles::readOtherSet(const QString& fileName,
                                                         QByteArray& codePage) {
    std::optional<LoadedSet> loaded = readSet(fileName);
    if (!loaded)
        return std::nullopt;
    codePage = loaded->codePage;
    return std::move(loaded->data);
}

// An empty file is an empty set; colours the file does not hold keep their current values.
// An empty page: the one guessed from the set's own texts, else the fallback.
bool DocumentFiles::parseInto(const QByteArray& bytes, const QByteArray& codePage,
                              LoadedSet& loaded) {
    loaded.codePage = codePage.isEmpty() ? codePages.fallback() : codePage;
    loaded.data = ScreenSetData();
    loaded.data.colours = document.colours();
    const ScreenSetError error =
        codePage.isEmpty() ? ScreenSetReader::readGuessingCodePage(bytes, codePages.fallback(),
                                                                   loaded.data, loaded.codePage)
        : bytes.isEmpty()  ? ScreenSetError{}
                           : ScreenSetReader(CodePage(codePage)).read(bytes, loaded.data);
    if (error) {
        showError(screenSetErrorText(error));
        return false;
    }
    return true;
}

void DocumentFiles::adopt(const QString& fileName, LoadedSet loaded) {
    BusyCursor rebuilding; // images are read here
    context.screenSetFolder = fileName.isEmpty() ? QString() : ScreenSetFile::folderOf(fileName);
    setCodePage(loaded.codePage);
    editing.startOver([this, &loaded] {
        document.replaceAll(std::move(loaded.data.records), loaded.data.colours);
    });
}

bool DocumentFiles::askPassword(const QByteArray& password, const CodePage& codePage) {
    PasswordDialog dialog(dialogParent);
    context.passwordPromptActive = true;
    const int result = runner.runModal(dialog);
    context.passwordPromptActive = false;
    const QString entered = result == QDialog::Accepted ? dialog.passwordText : QString();
    return codePage.encode(entered) == password;
}

void DocumentFiles::setCodePage(const QByteArray& name) {
    if (name == context.codePage.name())
        return;
    context.codePage = CodePage(name);
    emit codePageChanged(name);
}

void DocumentFiles::changeCodePage(const QByteArray& name) {
    if (name == context.codePage.name())
        return;
    setCodePage(name);
    codePages.remember(path, name);
    emit textsToDecodeAgain();
}

bool DocumentFiles::saveDocument(const QString& fileName) {
    switch (askAboutChangedFile(fileName)) {
    case ChangedFileChoice::Overwrite:
        break;
    case ChangedFileChoice::SaveElsewhere:
        return fileSaveAs();
    case ChangedFileChoice::Cancel:
        return false;
    }
    ScreenSetError error;
    {
        BusyCursor saving;
        error = ScreenSetFile::save(fileName, document.controls(), document.colours());
    }
    if (error) {
        showError(screenSetErrorText(error));
        return false;
    }
    if (!starterFile.isEmpty())
        StarterCompanions(runner, dialogParent).copyBeside(starterFile, fileName);
    // Images are looked up beside the file, wherever it now lives, and its texts are in the
    // page they were shown in.
    context.screenSetFolder = ScreenSetFile::folderOf(fileName);
    codePages.remember(fileName, context.codePage.name());
    setPath(fileName);
    document.undoStack().setClean();
    diskWatch->follow(path, FileIdentity::of(path));
    emit fileUsed(path);
    return true;
}

bool DocumentFiles::fileOpen() {
    if (!saveModified())
        return false;
    const QString fileName = runner.getOpenFileName(
        dialogParent, tr("打开"), QFileInfo(path).absolutePath(), allFilesFilter());
    return !fileName.isEmpty() && openDocument(fileName);
}

bool DocumentFiles::fileSave() {
    return path.isEmpty() ? fileSaveAs() : saveDocument(path);
}

bool DocumentFiles::fileSaveAs() {
    const QString suggestion = path.isEmpty() ? untitledName() : path;
    const QString fileName =
        runner.getSaveFileName(dialogParent, tr("另存为"), suggestion, allFilesFilter());
    return !fileName.isEmpty() && saveDocument(fileName);
}

bool DocumentFiles::saveModified() {
    if (!isModified())
        return true;
    const auto answer = runner.showMessage(
        dialogParent, tr("是否要保存对%1的更改?").arg(title()), DialogRunner::applicationTitle(),
        QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::No)
        return true;
    return fileSave();
}

// Bitmaps are named relative to the set's own folder, not the copy's.
bool DocumentFiles::restoreRecovered(const QString& copyPath, const QString& originalPath,
                                     const QByteArray& codePage) {
    std::optional<LoadedSet> loaded = readSet(copyPath, codePage);
    if (!loaded)
        return false;
    adopt(originalPath, std::move(*loaded));
    setPath(originalPath);
    // Unsaved edits with no step to undo back to the saved set.
    document.undoStack().resetClean();
    // The copy's edits are made on the file as it is now.
    diskWatch->follow(path, FileIdentity::of(path));
    return true;
}

// Saving over a file that another program changed since it was read or saved here would
// silently throw that change away.
DocumentFiles::ChangedFileChoice DocumentFiles::askAboutChangedFile(const QString& fileName) {
    if (path.isEmpty() || QFileInfo(fileName).absoluteFilePath() != path ||
        !diskWatch->changedOnDisk())
        return ChangedFileChoice::Overwrite;
    const auto answer =
        runner.showMessage(dialogParent,
                           tr("文件 %1 在打开或上次保存后已被其他程序更改.\n\n"
                              "是: 覆盖磁盘上的文件\n否: 另存为其他文件\n取消: 不保存")
                               .arg(QDir::toNativeSeparators(path)),
                           DialogRunner::applicationTitle(), QMessageBox::Warning,
                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Yes)
        return ChangedFileChoice::Overwrite;
    return answer == QMessageBox::No ? ChangedFileChoice::SaveElsewhere : ChangedFileChoice::Cancel;
}

// Only an unmodified set is offered: edits are never thrown away unasked, and the save will
// ask about the change. Reading again reads the whole file first, so a failure leaves the set
// as it was.
void DocumentFiles::offerReload() {
    if (isModified() || path.isEmpty() || reloadOffered)
        return;
    const QScopedValueRollback asking(reloadOffered, true);
    const auto answer = runner.showMessage(
        dialogParent,
        tr("文件 %1 已被其他程序更改.\n是否重新载入?").arg(QDir::toNativeSeparators(path)),
        DialogRunner::applicationTitle(), QMessageBox::Question,
        QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes && !isModified())
        openDocument(path);
}

} // namespace ovra

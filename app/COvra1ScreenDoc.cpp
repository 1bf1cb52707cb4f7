#include "COvra1ScreenDoc.h"

#include "BusyCursor.h"

#include "COvra1ScreenView.h"
#include "ControlSet.h"
#include "DialogRunner.h"
#include "Password.h"
#include "ScreenSetContext.h"
#include "ScreenSetFile.h"
#include "ScreenSetReader.h"

#include <QFileInfo>

#include <memory>

namespace ovra {

namespace {
const QString allFilesFilter = QStringLiteral("全部文件(*.*) (*)");
} // namespace

COvra1ScreenDoc::COvra1ScreenDoc(COvra1ScreenView& view, ScreenSetContext& context,
                                 DialogRunner& runner, QWidget* dialogParent)
    : QObject(dialogParent), view(view), context(context), runner(runner),
      dialogParent(dialogParent) {}

QString COvra1ScreenDoc::title() const {
    return path.isEmpty() ? untitledName() : QFileInfo(path).fileName();
}

void COvra1ScreenDoc::setModifiedFlag(bool value) {
    if (modified == value)
        return;
    modified = value;
    emit modifiedChanged(modified);
}

void COvra1ScreenDoc::setPath(const QString& fileName) {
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
    becomeUntitled();
}

bool COvra1ScreenDoc::openDocument(const QString& fileName) {
    if (!loadInto(fileName))
        return false;
    setPath(fileName);
    setModifiedFlag(false);
    emit fileUsed(path);
    return true;
}

// Reset, read, ask for the password when the set is protected, then rebuild the previews.
bool COvra1ScreenDoc::loadInto(const QString& fileName) {
    auto busy = std::make_unique<BusyCursor>();
    QByteArray bytes;
    if (const ScreenSetError error = ScreenSetFile::readBytes(fileName, bytes)) {
        busy.reset();
        showError(error.message());
        becomeUntitled();
        return false;
    }
    if (bytes.isEmpty())
        return true; // an empty file is not read: the surface stays as it is
    context.screenSetFolder = ScreenSetFile::folderOf(fileName);
    view.resetSurface();
    ScreenSetData data;
    data.colours = context.colours;
    if (const ScreenSetError error = ScreenSetReader(context.codePage).read(bytes, data)) {
        view.refreshPage();
        busy.reset();
        showError(error.message());
        becomeUntitled();
        return false;
    }
    context.colours = data.colours;
    ControlSet& controls = view.controlSet();
    controls.controlList = std::move(data.records);
    busy.reset(); // the password prompt wants the ordinary cursor
    if (data.password && !askPassword(*data.password)) {
        // Keeping the file's name would let the next save overwrite the protected set with an
        // empty one: the document becomes untitled instead.
        controls.removeAllControls();
        view.refreshPage();
        becomeUntitled();
        return false;
    }
    BusyCursor rebuilding; // images are read here
    view.rebuildPreviews();
    return true;
}

bool COvra1ScreenDoc::askPassword(const QByteArray& password) {
    Password dialog(dialogParent);
    context.passwordPromptActive = true;
    const int result = runner.runModal(dialog);
    context.passwordPromptActive = false;
    const QString entered = result == QDialog::Accepted ? dialog.passwordText : QString();
    return context.codePage.encode(entered) == password;
}

bool COvra1ScreenDoc::saveDocument(const QString& fileName) {
    const ControlSet& controls = view.controlSet();
    ScreenSetError error;
    {
        BusyCursor saving;
        error = ScreenSetFile::save(fileName, controls.controlList, context.colours);
    }
    if (error) {
        showError(error.message());
        return false;
    }
    setPath(fileName);
    setModifiedFlag(false);
    emit fileUsed(path);
    return true;
}

bool COvra1ScreenDoc::fileOpen() {
    if (!saveModified())
        return false;
    const QString fileName = runner.getOpenFileName(dialogParent, QStringLiteral("打开"),
                                                    QFileInfo(path).absolutePath(), allFilesFilter);
    return !fileName.isEmpty() && openDocument(fileName);
}

bool COvra1ScreenDoc::fileSave() {
    return path.isEmpty() ? fileSaveAs() : saveDocument(path);
}

bool COvra1ScreenDoc::fileSaveAs() {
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
    return fileSave();
}

// Bitmaps are named relative to the set's own folder, not the copy's: previews are built again.
bool COvra1ScreenDoc::restoreRecovered(const QString& copyPath, const QString& originalPath) {
    if (!loadInto(copyPath))
        return false;
    context.screenSetFolder =
        originalPath.isEmpty() ? QString() : ScreenSetFile::folderOf(originalPath);
    view.rebuildPreviews();
    setPath(originalPath);
    setModifiedFlag(true);
    return true;
}

} // namespace ovra

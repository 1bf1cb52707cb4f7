#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace ovra {

class COvra1ScreenView;
class DialogRunner;
struct ScreenSetContext;

// The open screen set as a document: its file, its modified flag and the open, save and
// save-as flow. The controls themselves live in the view's control set.
class COvra1ScreenDoc : public QObject {
    Q_OBJECT
public:
    COvra1ScreenDoc(COvra1ScreenView& view, ScreenSetContext& context, DialogRunner& runner,
                    QWidget* dialogParent);

    static QString untitledName() { return QStringLiteral("未命名"); }

    const QString& pathName() const { return path; }
    QString title() const;
    bool isModified() const { return modified; }
    void setModifiedFlag(bool value = true);

    // Reads a screen set; on failure the error is shown and the document is untitled.
    bool openDocument(const QString& fileName);
    bool saveDocument(const QString& fileName);
    // Ctrl+N: an untitled document that keeps the controls on the surface.
    void newDocument();

    // The user's commands, with their file dialogs.
    bool fileOpen();
    bool fileSave();
    bool fileSaveAs();
    // Asks whether to save a modified document; false when the user cancels.
    bool saveModified();

    // Opens a recovery copy as the unsaved edit of the set at originalPath (empty: untitled).
    bool restoreRecovered(const QString& copyPath, const QString& originalPath);

signals:
    void titleChanged(const QString& title);
    void modifiedChanged(bool modified);
    // A file was opened or saved under this name.
    void fileUsed(const QString& fileName);

private:
    bool loadInto(const QString& fileName);
    bool askPassword(const QByteArray& password);
    void becomeUntitled();
    void setPath(const QString& fileName);
    void showError(const QString& text);

    COvra1ScreenView& view;
    ScreenSetContext& context;
    DialogRunner& runner;
    QWidget* dialogParent;
    QString path;
    bool modified = false;
};

} // namespace ovra

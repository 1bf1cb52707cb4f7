#pragma once

#include "CodePageConversion.h"
#include "ImportScreensDialog.h"
#include "ScreenSetData.h"

#include <QCoreApplication>
#include <QSize>

#include <optional>
#include <vector>

class QWidget;

namespace ovra {

class DialogRunner;
class DocumentFiles;
class ScreenSetDocument;
struct ScreenSetContext;

// 文件 > 导入屏幕…: screens of another set brought into the open one as one undo step, their
// texts moved to this set's code page and their images into this set's Bitmaps folder. Every
// question and every refusal comes before anything of the open set changes.
class ScreenImport {
    Q_DECLARE_TR_FUNCTIONS(ovra::ScreenImport)

public:
    // The other set as read, with what it takes to draw it and find its images.
    struct Source {
        ScreenSetData data;
        QByteArray codePage;
        QString folder;
    };
    using Choice = ImportScreensDialog::Choice;

    ScreenImport(ScreenSetDocument& document, ScreenSetContext& context, DocumentFiles& files,
                 DialogRunner& runner, QWidget* parent);

    // The whole command, from the file dialog on; the first screen that received controls.
    std::optional<qint32> run(const QString& stepName, const QSize& frameSize);

    // The parts of run(), in order.
    std::optional<Source> readSource(const QString& fileName);
    std::vector<ImportScreensDialog::Offer> offersOf(Source& source, const QSize& frameSize);
    // From the screens chosen on: converts, asks about images, copies them and pushes the step.
    bool importChosen(const Source& source, const std::vector<Choice>& choices,
                      const std::vector<qint32>& replacedScreens, const QString& stepName);

private:
    std::vector<ControlRecord> chosenControls(const Source& source,
                                              const std::vector<Choice>& choices) const;
    static void renumber(std::vector<ControlRecord>& controls, const std::vector<Choice>& choices);
    bool convertTexts(std::vector<ControlRecord>& controls, const Source& source);
    QString refusalText(const std::vector<ControlRecord>& controls,
                        const std::vector<CodePageConversion::Refusal>& refusals,
                        const CodePage& from) const;
    bool bringBitmaps(const std::vector<ControlRecord>& controls, const Source& source);
    bool setSavedForBitmaps();
    enum class Answer { Replace, Keep, Cancel };
    Answer askAboutDifferentFile(const QString& name, bool& sameForAll, Answer& forAll);
    std::map<qint32, std::size_t> occupiedScreens() const;
    void warn(const QString& text);

    ScreenSetDocument& document;
    ScreenSetContext& context;
    DocumentFiles& files;
    DialogRunner& runner;
    QWidget* parent;
};

} // namespace ovra

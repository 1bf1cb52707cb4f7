#include "ScreenImport.h"

#include "BitmapTransfer.h"
#include "BusyCursor.h"
#include "ControlKind.h"
#include "DialogRunner.h"
#include "DocumentFiles.h"
#include "ImportScreensCommand.h"
#include "KindRegistry.h"
#include "PasswordDetection.h"
#include "ScreenRenderer.h"
#include "ScreenSetContext.h"
#include "ScreenSetDocument.h"
#include "ScreenSetFile.h"
#include "SettingsDialog.h"

#include <QDir>
#include <QFileInfo>

namespace ovra {

namespace {
// A password record would lock this set with the other set's password.
bool isImportable(const ControlRecord& record) {
    return !isPasswordRecord(record.buttonName, record.scriptText);
}

bool showsBitmap(const ControlRecord& record) {
    return record.kind == ControlKind::BitmapPicture || record.kind == ControlKind::BitmapButton;
}

// So many lines fit a message box on a small screen.
constexpr qsizetype listedRefusals = 20;
} // namespace

ScreenImport::ScreenImport(ScreenSetDocument& document, ScreenSetContext& context,
                           DocumentFiles& files, DialogRunner& runner, QWidget* parent)
    : document(document), context(context), files(files), runner(runner), parent(parent) {}

void ScreenImport::warn(const QString& text) {
    runner.showMessage(parent, text, DialogRunner::applicationTitle(), QMessageBox::Warning,
                       QMessageBox::Ok);
}

std::optional<qint32> ScreenImport::run(const QString& stepName, const QSize& frameSize) {
    const QString fileName =
        runner.getOpenFileName(parent, tr("导入屏幕"), QFileInfo(files.pathName()).absolutePath(),
                               DocumentFiles::tr("全部文件(*.*) (*)"));
    if (fileName.isEmpty())
        return std::nullopt;
    std::optional<Source> source = readSource(fileName);
    if (!source)
        return std::nullopt;
    std::vector<ImportScreensDialog::Offer> offers;
    {
        const BusyCursor drawing;
        offers = offersOf(*source, frameSize);
    }
    if (offers.empty()) {
        warn(tr("%1 中没有含控件的屏幕.").arg(QDir::toNativeSeparators(fileName)));
        return std::nullopt;
    }
    ImportScreensDialog dialog(runner, offers, occupiedScreens(), parent);
    if (runner.runModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    const std::vector<Choice> choices = dialog.choices();
    if (choices.empty() || !importChosen(*source, choices, dialog.replacedScreens(), stepName))
        return std::nullopt;
    return choices.front().to;
}

std::optional<ScreenImport::Source> ScreenImport::readSource(const QString& fileName) {
    Source source;
    std::optional<ScreenSetData> data = files.readOtherSet(fileName, source.codePage);
    if (!data)
        return std::nullopt;
    source.data = std::move(*data);
    source.folder = ScreenSetFile::folderOf(fileName);
    return source;
}

// Each screen is drawn with its own controls only: the other set's persistent controls do not
// come with it.
std::vector<ImportScreensDialog::Offer> ScreenImport::offersOf(Source& source,
                                                               const QSize& frameSize) {
    std::map<qint32, ControlList> screens;
    for (const RecordPtr& record : source.data.records) {
        if (isImportable(*record))
            screens[record->screenNumber].push_back(makeRecord(*record));
    }
    ScreenSetContext drawing(source.codePage);
    drawing.screenSetFolder = source.folder;
    std::vector<ImportScreensDialog::Offer> offers;
    for (auto& [screen, records] : screens) {
        ScreenSetData one{std::move(records), source.data.colours, std::nullopt};
        const std::size_t count = one.records.size();
        offers.push_back({screen, count, ScreenRenderer::render(one, drawing, screen, frameSize)});
    }
    return offers;
}

std::map<qint32, std::size_t> ScreenImport::occupiedScreens() const {
    std::map<qint32, std::size_t> occupied;
    for (const ControlRecord& record : document.controls())
        ++occupied[record.screenNumber];
    return occupied;
}

bool ScreenImport::importChosen(const Source& source, const std::vector<Choice>& choices,
                                const std::vector<qint32>& replacedScreens,
                                const QString& stepName) {
    std::vector<ControlRecord> controls = chosenControls(source, choices);
    if (!convertTexts(controls, source) || !bringBitmaps(controls, source))
        return false;
    renumber(controls, choices);
    auto* step =
        new ImportScreensCommand(document, stepName, {replacedScreens, std::move(controls)});
    if (step->isEmpty()) {
        delete step;
        return false;
    }
    document.undoStack().push(step);
    return true;
}

// Numbered as in the other set until then, so that a refusal names the screens the user saw.
void ScreenImport::renumber(std::vector<ControlRecord>& controls,
                            const std::vector<Choice>& choices) {
    std::map<qint32, qint32> to;
    for (const Choice& choice : choices)
        to[choice.from] = choice.to;
    for (ControlRecord& control : controls)
        control.screenNumber = to[control.screenNumber];
}

// In the order chosen, each screen's controls in their own stacking order.
std::vector<ControlRecord> ScreenImport::chosenControls(const Source& source,
                                                        const std::vector<Choice>& choices) const {
    std::vector<ControlRecord> controls;
    for (const Choice& choice : choices) {
        for (const RecordPtr& record : source.data.records) {
            if (record->screenNumber != choice.from || !isImportable(*record))
                continue;
            controls.push_back(*record);
        }
    }
    return controls;
}

bool ScreenImport::convertTexts(std::vector<ControlRecord>& controls, const Source& source) {
    const CodePage from(source.codePage);
    const auto refusals = CodePageConversion::convert(controls, from, context.codePage);
    if (refusals.empty())
        return true;
    warn(refusalText(controls, refusals, from));
    return false;
}

// The settings dialogs' refusal, with each control named by its screen and what it shows.
QString ScreenImport::refusalText(const std::vector<ControlRecord>& controls,
                                  const std::vector<CodePageConversion::Refusal>& refusals,
                                  const CodePage& from) const {
    QStringList missing;
    QStringList lines;
    for (const auto& refusal : refusals) {
        for (const QString& character : refusal.characters) {
            if (!missing.contains(character))
                missing.append(character);
        }
        if (lines.size() == listedRefusals)
            continue;
        const ControlRecord& control = controls[refusal.control];
        const QString shown = KindRegistry::outlineText(control, from).value_or(QString());
        lines.append(tr("%1: %2 (%3)")
                         .arg(ImportScreensDialog::screenName(control.screenNumber), shown,
                              refusal.characters.join(u' ')));
    }
    if (refusals.size() > std::size_t(listedRefusals))
        lines.append(tr("... 共 %1 处").arg(refusals.size()));
    return tr("没有导入任何屏幕: 导入的屏幕集中这些控件的文字不能从 %1 转换过来.\n%2\n\n%3")
        .arg(QString::fromLatin1(from.name()), lines.join(u'\n'),
             SettingsDialog::notStorableMessage(context.codePage.name(), missing));
}

bool ScreenImport::setSavedForBitmaps() {
    if (!context.screenSetFolder.isEmpty())
        return true;
    const auto answer = runner.showMessage(
        parent,
        tr("导入的屏幕用到图片, 它们要复制到屏幕集旁边的 Bitmaps 文件夹中, 所以要先保存屏幕集.\n"
           "现在保存吗?"),
        DialogRunner::applicationTitle(), QMessageBox::Question,
        QMessageBox::Yes | QMessageBox::No);
    return answer == QMessageBox::Yes && files.fileSaveAs();
}

ScreenImport::Answer ScreenImport::askAboutDifferentFile(const QString& name, bool& sameForAll,
                                                         Answer& forAll) {
    if (sameForAll)
        return forAll;
    const auto answer = runner.showMessage(
        parent,
        tr("本屏幕集的 Bitmaps 文件夹中已有 %1, 但内容不同.\n\n是: 用导入的图片替换它\n"
           "否: 保留本屏幕集的图片\n取消: 不导入")
            .arg(QDir::toNativeSeparators(name)),
        DialogRunner::applicationTitle(), QMessageBox::Question,
        QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::NoToAll |
            QMessageBox::Cancel);
    switch (answer) {
    case QMessageBox::YesToAll:
        sameForAll = true;
        return forAll = Answer::Replace;
    case QMessageBox::NoToAll:
        sameForAll = true;
        return forAll = Answer::Keep;
    case QMessageBox::Yes:
        return Answer::Replace;
    case QMessageBox::No:
        return Answer::Keep;
    default:
        return Answer::Cancel;
    }
}

// Every question is answered before the first file is written; identical files are left alone.
bool ScreenImport::bringBitmaps(const std::vector<ControlRecord>& controls, const Source& source) {
    QStringList names;
    for (const ControlRecord& control : controls) {
        // "None" is what a picture that never had one names.
        if (showsBitmap(control) && control.bitmapName != "None")
            names.append(context.codePage.decode(control.bitmapName));
    }
    if (names.isEmpty())
        return true;
    if (!setSavedForBitmaps())
        return false;
    QStringList missing;
    std::vector<BitmapTransfer::File> toCopy;
    bool sameForAll = false;
    Answer forAll = Answer::Keep;
    for (BitmapTransfer::File& file :
         BitmapTransfer::plan(names, source.folder, context.screenSetFolder, missing)) {
        if (file.state == BitmapTransfer::File::State::Same)
            continue;
        if (file.state == BitmapTransfer::File::State::Different) {
            const Answer answer = askAboutDifferentFile(file.name, sameForAll, forAll);
            if (answer == Answer::Cancel)
                return false;
            if (answer == Answer::Keep)
                continue;
        }
        toCopy.push_back(std::move(file));
    }
    QString failure;
    {
        const BusyCursor copying;
        for (const BitmapTransfer::File& file : toCopy) {
            if (const QString error = BitmapTransfer::copy(file); !error.isEmpty()) {
                failure = tr("无法复制 %1 到 %2.\n%3")
                              .arg(QDir::toNativeSeparators(file.source),
                                   QDir::toNativeSeparators(file.target), error);
                break;
            }
        }
    }
    if (!failure.isEmpty()) {
        warn(failure);
        return false;
    }
    if (!missing.isEmpty())
        runner.inform(parent,
                      tr("这些图片在导入的屏幕集的 Bitmaps 文件夹中找不到, 没有复制:\n%1")
                          .arg(missing.join(u'\n')),
                      DialogRunner::applicationTitle());
    return true;
}

} // namespace ovra

#include "StarterDialog.h"

#include "ControlRecord.h"
#include "ScreenRenderer.h"
#include "ScreenSetContext.h"
#include "ScreenSetErrorText.h"
#include "ScreenSetFile.h"
#include "SetScaling.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace ovra {

namespace {

// The first numbered screen that holds a control; screen 1 for a set of persistent controls.
qint32 firstScreenOf(const ScreenSetData& data) {
    qint32 first = 0;
    for (const auto& record : data.records) {
        const qint32 screen = record->screenNumber;
        if (screen > 0 && (first == 0 || screen < first))
            first = screen;
    }
    return first == 0 ? 1 : first;
}

} // namespace

StarterDialog::StarterDialog(const StarterCatalog& catalog, const QByteArray& fallbackCodePage,
                             QWidget* parent)
    : QDialog(parent), starters(catalog.starters()), fallbackCodePage(fallbackCodePage),
      list(new QListWidget(this)), preview(new QLabel(this)), sizeText(new QLabel(this)),
      buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
    setWindowTitle(tr("从模板新建"));
    list->setObjectName(QStringLiteral("starterList"));
    preview->setObjectName(QStringLiteral("starterPreview"));
    sizeText->setObjectName(QStringLiteral("starterSize"));
    preview->setFixedSize(previewArea);
    preview->setAlignment(Qt::AlignCenter);
    preview->setWordWrap(true);
    preview->setFrameShape(QFrame::StyledPanel);

    auto* userNote = new QLabel(
        tr("你自己的模板放在这个文件夹里 (每个模板是一个画面集文件, 旁边可以有 Bitmaps 文件夹和 "
           ".simulation.json 文件):\n%1")
            .arg(QDir::toNativeSeparators(catalog.userFolder())),
        this);
    userNote->setObjectName(QStringLiteral("userFolderNote"));
    userNote->setWordWrap(true);
    userNote->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* pictureColumn = new QVBoxLayout;
    pictureColumn->addWidget(preview);
    pictureColumn->addWidget(sizeText);
    pictureColumn->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(list, 1);
    row->addLayout(pictureColumn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(userNote);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list, &QListWidget::currentRowChanged, this, &StarterDialog::showChoice);
    connect(list, &QListWidget::itemDoubleClicked, this, [this] {
        if (buttons->button(QDialogButtonBox::Ok)->isEnabled())
            accept();
    });
    fillList();
}

void StarterDialog::fillList() {
    for (const Starter& starter : starters) {
        const QString group = starter.builtIn ? tr("内置") : tr("我的模板");
        list->addItem(tr("%1: %2").arg(group, starter.name));
    }
    if (starters.empty()) {
        showUnreadable(tr("没有找到模板."));
        return;
    }
    list->setCurrentRow(0);
}

std::optional<Starter> StarterDialog::chosen() const {
    const int row = list->currentRow();
    if (result() != QDialog::Accepted || row < 0 || row >= int(starters.size()))
        return std::nullopt;
    return starters[std::size_t(row)];
}

// The whole set is read as opening it would read it, so a starter that shows here opens too.
void StarterDialog::showChoice() {
    const int row = list->currentRow();
    if (row < 0 || row >= int(starters.size()))
        return;
    const Starter& starter = starters[std::size_t(row)];
    ScreenSetData data;
    QByteArray codePage;
    if (const ScreenSetError error = ScreenSetFile::loadGuessingCodePage(
            starter.setFile, fallbackCodePage, data, codePage)) {
        showUnreadable(
            tr("无法读取模板 %1:\n%2")
                .arg(QDir::toNativeSeparators(starter.setFile), screenSetErrorText(error)));
        return;
    }
    size = SetScaling::smallestHolding(data.records);
    ScreenSetContext context(codePage);
    context.screenSetFolder = ScreenSetFile::folderOf(starter.setFile);
    const QImage screen = ScreenRenderer::render(data, context, firstScreenOf(data), size);
    preview->setPixmap(QPixmap::fromImage(
        screen.scaled(previewArea, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    sizeText->setText(tr("屏幕尺寸: %1 × %2").arg(size.width()).arg(size.height()));
    buttons->button(QDialogButtonBox::Ok)->setEnabled(true);
}

void StarterDialog::showUnreadable(const QString& text) {
    preview->setPixmap(QPixmap());
    preview->setText(text);
    sizeText->clear();
    size = QSize();
    buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
}

} // namespace ovra

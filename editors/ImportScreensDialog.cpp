#include "ImportScreensDialog.h"

#include "DialogButtons.h"
#include "DialogRunner.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace ovra {

namespace {
enum Column { ScreenColumn, CountColumn, TargetColumn, ColumnCount };
const QSize thumbnailSize(200, 150);

// A screen's own background can be the dialog's colour: a frame shows where it ends.
QPixmap framedThumbnail(const QImage& screen) {
    QPixmap picture = QPixmap::fromImage(
        screen.scaled(thumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    QPainter painter(&picture);
    painter.setPen(Qt::darkGray);
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    return picture;
}
} // namespace

ImportScreensDialog::ImportScreensDialog(DialogRunner& runner, const std::vector<Offer>& offers,
                                         const std::map<qint32, std::size_t>& occupied,
                                         QWidget* parent)
    : QDialog(parent), runner(runner), occupied(occupied), table(new QTableWidget(this)) {
    setWindowTitle(tr("导入屏幕"));
    table->setObjectName(QStringLiteral("importedScreens"));
    table->setColumnCount(ColumnCount);
    table->setHorizontalHeaderLabels({tr("屏幕"), tr("控件"), tr("导入为")});
    table->setIconSize(thumbnailSize);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->verticalHeader()->hide();
    table->setRowCount(int(offers.size()));
    const std::vector<qint32> targets = defaultTargets(offers);
    for (std::size_t i = 0; i < offers.size(); ++i)
        addRow(int(i), offers[i], targets[i]);
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    table->horizontalHeader()->setStretchLastSection(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(tr("勾选要导入的屏幕, 并为每个屏幕选择它在本屏幕集中的号码:"), this));
    layout->addWidget(table);
    layout->addWidget(makeOkCancelButtons(*this));
    resize(table->horizontalHeader()->length() + 60, 640);
}

QString ImportScreensDialog::screenName(qint32 screen) {
    return screen == 0 ? tr("persistent控件") : tr("屏幕 %1").arg(screen);
}

// Its own number where that is empty here, else the first empty screen no other screen took;
// with none left, its own number. The persistent controls, shown on every screen, are never a
// screen's number unasked.
std::vector<qint32> ImportScreensDialog::defaultTargets(const std::vector<Offer>& offers) const {
    std::set<qint32> taken;
    for (const auto& [screen, count] : occupied)
        taken.insert(screen);
    for (const Offer& offer : offers)
        taken.insert(offer.screen);
    std::vector<qint32> free;
    for (const qint32 screen : targetScreens) {
        if (!taken.contains(screen) && screen != 0)
            free.push_back(screen);
    }
    std::vector<qint32> targets;
    auto next = free.begin();
    for (const Offer& offer : offers) {
        if (!occupied.contains(offer.screen))
            targets.push_back(offer.screen);
        else if (next != free.end())
            targets.push_back(*next++);
        else
            targets.push_back(offer.screen);
    }
    return targets;
}

void ImportScreensDialog::addRow(int row, const Offer& offer, qint32 target) {
    offeredScreens.push_back(offer.screen);
    auto* screen =
        new QTableWidgetItem(QIcon(framedThumbnail(offer.thumbnail)), screenName(offer.screen));
    screen->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    screen->setCheckState(Qt::Unchecked);
    table->setItem(row, ScreenColumn, screen);
    auto* count = new QTableWidgetItem(QString::number(offer.controls));
    count->setFlags(Qt::ItemIsEnabled);
    count->setTextAlignment(Qt::AlignCenter);
    table->setItem(row, CountColumn, count);

    // Centred in a cell as tall as the picture, as a list box of its own height would look.
    auto* cell = new QWidget(table);
    auto* targets = new QComboBox(cell);
    (new QVBoxLayout(cell))->addWidget(targets, 0, Qt::AlignVCenter);
    targetLists.push_back(targets);
    targets->setObjectName(QStringLiteral("target%1").arg(offer.screen));
    std::vector<qint32> order(targetScreens.begin(), targetScreens.end());
    if (std::ranges::find(order, offer.screen) == order.end())
        order.push_back(offer.screen);
    std::ranges::stable_partition(order, [this](qint32 n) { return !occupied.contains(n); });
    for (const qint32 n : order) {
        const auto used = occupied.find(n);
        targets->addItem(used == occupied.end()
                             ? tr("%1 (空)").arg(screenName(n))
                             : tr("%1 (已有 %2 个控件)").arg(screenName(n)).arg(used->second),
                         n);
    }
    targets->setCurrentIndex(targets->findData(target));
    // Choosing a number is choosing to import the screen.
    connect(targets, &QComboBox::activated, this, [screen] { screen->setCheckState(Qt::Checked); });
    table->setCellWidget(row, TargetColumn, cell);
}

std::vector<ImportScreensDialog::Choice> ImportScreensDialog::choices() const {
    std::vector<Choice> chosen;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, ScreenColumn)->checkState() != Qt::Checked)
            continue;
        chosen.push_back({offeredScreens[std::size_t(row)],
                          targetLists[std::size_t(row)]->currentData().toInt()});
    }
    return chosen;
}

// Each number in use is asked about once, however many screens go to it.
bool ImportScreensDialog::askAboutOccupied() {
    replaced.clear();
    std::set<qint32> asked;
    for (const Choice& choice : choices()) {
        const auto used = occupied.find(choice.to);
        if (used == occupied.end() || !asked.insert(choice.to).second)
            continue;
        const auto answer = runner.showMessage(
            this,
            tr("%1 已有 %2 个控件.\n\n是: 替换这些控件\n否: 合并, 导入的控件放在它们上面\n"
               "取消: 返回选择")
                .arg(screenName(choice.to))
                .arg(used->second),
            windowTitle(), QMessageBox::Question,
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel)
            return false;
        if (answer == QMessageBox::Yes)
            replaced.push_back(choice.to);
    }
    return true;
}

void ImportScreensDialog::accept() {
    if (choices().empty()) {
        runner.showMessage(this, tr("请勾选要导入的屏幕."), windowTitle(), QMessageBox::Information,
                           QMessageBox::Ok);
        return;
    }
    if (askAboutOccupied())
        QDialog::accept();
}

} // namespace ovra

/*
 * Builds the about dialog in its constructor. The application icon fills the left column, two text
 * rows show the application version and the running Qt version, and the default OK button at top
 * right accepts the dialog.
 */
#include "AboutDialog.h"

#include "ApplicationVersion.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace ovra {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("关于Ovra2Screen"));
    auto* icon = new QLabel(this);
    icon->setPixmap(QPixmap(QStringLiteral(":/images/app-icon.png")));
    auto* ok = new QPushButton(tr("确定"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QGridLayout(this);
    // Spans two rows so the icon sits beside both lines of text.
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(
        new QLabel(tr("Ovra3Screen 版本%1     ").arg(QLatin1String(applicationVersion)), this), 0,
        1);
    layout->addWidget(
        new QLabel(tr("CNC 操作屏幕设计器 (Qt %1)").arg(QLatin1String(qVersion())), this), 1, 1);
    layout->addWidget(ok, 0, 2, Qt::AlignTop);
}

} // namespace ovra

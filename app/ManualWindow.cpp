#include "ManualWindow.h"

#include <QAction>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSettings>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

namespace ovra {

namespace {
const QString geometryKey = QStringLiteral("Manual/geometry");
} // namespace

ManualWindow::ManualWindow(QSettings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), settings(settings), text(new QTextBrowser) {
    setObjectName(QStringLiteral("manualWindow"));
    setWindowTitle(tr("用户手册"));
    text->setOpenExternalLinks(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    addNavigation();
    column->addWidget(text, 1);
    connect(text, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = text->documentTitle();
        setWindowTitle(title.isEmpty() ? tr("用户手册") : title);
    });
    if (!restoreGeometry(settings.value(geometryKey).toByteArray()))
        resize(820, 720);
}

// Open as the program quits: no hide comes first.
ManualWindow::~ManualWindow() {
    if (isVisible())
        rememberGeometry();
}

void ManualWindow::hideEvent(QHideEvent* event) {
    rememberGeometry();
    QWidget::hideEvent(event);
}

void ManualWindow::rememberGeometry() {
    settings.setValue(geometryKey, saveGeometry());
}

void ManualWindow::addNavigation() {
    auto* bar = new QToolBar(this);
    layout()->addWidget(bar);
    QAction* back = bar->addAction(tr("后退"), text, &QTextBrowser::backward);
    back->setShortcut(QKeySequence::Back);
    back->setEnabled(false);
    connect(text, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    QAction* forward = bar->addAction(tr("前进"), text, &QTextBrowser::forward);
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    connect(text, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    bar->addAction(tr("目录"), this, &ManualWindow::goToContents)
        ->setShortcut(Qt::ALT | Qt::Key_Home);
    auto* close = new QAction(this);
    close->setShortcuts(QKeySequence::Close);
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);
}

// A help window goes as quickly as it came.
void ManualWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ManualWindow::showPage(const QUrl& page) {
    QUrl document = page;
    document.setFragment(QString());
    if (text->source().adjusted(QUrl::RemoveFragment) != document)
        text->setSource(document);
    if (page.hasFragment()) {
        text->setSource(page);
        text->scrollToAnchor(page.fragment());
    } else {
        goToContents();
    }
    show();
    raise();
    activateWindow();
}

void ManualWindow::goToContents() {
    const QUrl start = text->source().adjusted(QUrl::RemoveFragment);
    if (text->source() != start)
        text->setSource(start);
    text->verticalScrollBar()->setValue(0);
}

QString ManualWindow::shownAnchor() const {
    return text->source().fragment();
}

} // namespace ovra

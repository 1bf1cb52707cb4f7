#include "TrialView.h"

#include "ButtonFunction.h"
#include "ColourRef.h"
#include "ControlKind.h"
#include "DesignScene.h"
#include "LedSignal.h"
#include "PreviewPainting.h"
#include "ScreenEditor.h"
#include "ScreenSetContext.h"
#include "SimulatedMachine.h"
#include "VirtualKeys.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>

#include <algorithm>

namespace ovra {

namespace {

// Pixels a joystick must be pushed from its centre before an axis jogs.
constexpr qreal joystickDeadZone = 6;

bool isButton(qint32 kind) {
    return kind == ControlKind::Button || kind == ControlKind::BitmapButton;
}

int directionOf(qreal offset) {
    if (offset > joystickDeadZone)
        return 1;
    if (offset < -joystickDeadZone)
        return -1;
    return 0;
}

} // namespace

TrialView::TrialView(QGraphicsScene& scene, const ScreenEditor& editor,
                     const ScreenSetContext& context, SimulatedMachine& machine, QWidget* parent)
    : QGraphicsView(&scene, parent), editor(editor), context(context), machine(machine) {
    setObjectName(QStringLiteral("trialView"));
    setFocusPolicy(Qt::StrongFocus);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMouseTracking(false);
    // The scene paints its background over all the viewport shows: Qt's fill below it would be
    // a second paint of the whole screen on every entry.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize TrialView::sizeHint() const {
    const int frame = 2 * frameWidth();
    return sceneRect().size().toSize() + QSize(frame, frame);
}

void TrialView::showScreen() {
    stopJogging();
    buildMdiFields();
}

qint32 TrialView::shownScreen() const {
    return editor.currentScreen();
}

QString TrialView::decoded(const QByteArray& bytes) const {
    return context.codePage.decode(bytes);
}

// The shown controls in the set's order, which is their stacking order: the editor keeps the
// current screen's and the persistent ones, so a click or a key costs what one screen holds.
std::vector<const ControlRecord*> TrialView::shownControls() const {
    std::vector<std::size_t> positions;
    for (const auto* list : {&editor.currentScreenControls(), &editor.persistentControls()}) {
        for (const ScreenEditor::OnScreen& shown : *list)
            positions.push_back(shown.position);
    }
    std::sort(positions.begin(), positions.end());
    std::vector<const ControlRecord*> records;
    records.reserve(positions.size());
    for (const std::size_t position : positions) {
        const ControlRecord& record = editor.document.at(position);
        if (editor.isShown(record))
            records.push_back(&record);
    }
    return records;
}

// Later controls draw over earlier ones, as in the file.
const ControlRecord* TrialView::controlAt(const QPointF& designPoint) const {
    const std::vector<const ControlRecord*> shown = shownControls();
    for (auto at = shown.rbegin(); at != shown.rend(); ++at) {
        const Rect& rect = (*at)->rect;
        if (designPoint.x() >= rect.left && designPoint.x() < rect.right &&
            designPoint.y() >= rect.top && designPoint.y() < rect.bottom)
            return *at;
    }
    return nullptr;
}

void TrialView::operate(const ControlRecord& control) {
    if (isButton(control.kind)) {
        const std::optional<ButtonFunction> function =
            buttonFunctionFromRecord(control.functionCode);
        if (!function) {
            emit buttonWithoutFunction(decoded(control.buttonName));
            return;
        }
        machine.press(*function, control.oemCode, decoded(control.scriptText));
        return;
    }
    if (control.kind == ControlKind::Led) {
        if (const std::optional<LedSignal> signal = ledSignalFromRecord(control.functionCode))
            machine.toggleSignal(*signal);
    }
}

void TrialView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF at = mapToScene(event->position().toPoint());
    const ControlRecord* control = controlAt(at);
    if (!control)
        return;
    if (control->kind == ControlKind::Joystick) {
        const Rect& rect = control->rect;
        joystickCentre = QPointF((rect.left + rect.right) / 2.0, (rect.top + rect.bottom) / 2.0);
        jogTowards(at);
        return;
    }
    operate(*control);
}

void TrialView::mouseMoveEvent(QMouseEvent* event) {
    if (joystickCentre)
        jogTowards(mapToScene(event->position().toPoint()));
}

void TrialView::mouseReleaseEvent(QMouseEvent*) {
    stopJogging();
}

// Right and up jog the positive way; a move back towards the centre stops that axis.
void TrialView::jogTowards(const QPointF& designPoint) {
    const QPointF offset = designPoint - *joystickCentre;
    const std::array<int, 2> wanted{directionOf(offset.x()), directionOf(-offset.y())};
    const std::array<Axis, 2> axes{Axis::X, Axis::Y};
    for (std::size_t i = 0; i < axes.size(); ++i) {
        if (wanted[i] == jogging[i])
            continue;
        if (jogging[i] != 0)
            machine.jogStop(axes[i]);
        if (wanted[i] != 0)
            machine.jogStart(axes[i], wanted[i]);
        jogging[i] = wanted[i];
    }
}

void TrialView::stopJogging() {
    if (jogging[0] != 0)
        machine.jogStop(Axis::X);
    if (jogging[1] != 0)
        machine.jogStop(Axis::Y);
    jogging = {};
    joystickCentre.reset();
}

// The first shown control with the key runs, as on the controller; a shared key is told.
void TrialView::keyPressEvent(QKeyEvent* event) {
    // F5 and Escape end the trial before any control's hot key is looked at.
    if (event->key() == Qt::Key_F5 || event->key() == Qt::Key_Escape) {
        emit leaveAsked();
        return;
    }
    const std::optional<quint8> key =
        virtualKeyFor(event->key(), event->modifiers().testFlag(Qt::KeypadModifier));
    if (!key || event->isAutoRepeat()) {
        QGraphicsView::keyPressEvent(event);
        return;
    }
    const ControlRecord* first = nullptr;
    int sharing = 0;
    for (const ControlRecord* record : shownControls()) {
        if (record->hotKeyCode != *key)
            continue;
        if (!first)
            first = record;
        ++sharing;
    }
    if (!first) {
        QGraphicsView::keyPressEvent(event);
        return;
    }
    if (sharing > 1)
        emit hotKeyShared(*key, sharing);
    operate(*first);
}

void TrialView::buildMdiFields() {
    for (QLineEdit* field : mdiLines)
        delete field;
    mdiLines.clear();
    mdiRecords.clear();
    for (const ControlRecord* record : shownControls()) {
        if (record->kind != ControlKind::MdiLine)
            continue;
        auto* field = new QLineEdit(viewport());
        field->setObjectName(QStringLiteral("mdiField"));
        field->setFrame(false);
        lookLikeTheMdiLine(*field, *record);
        connect(field, &QLineEdit::returnPressed, this, [this, field] {
            machine.runMdi(field->text().toUtf8());
            field->clear();
        });
        mdiLines.push_back(field);
        mdiRecords.push_back(record);
        field->show();
    }
    placeMdiFields();
}

// The typing field takes the MDI line's colours and font, so the screen looks as it will.
void TrialView::lookLikeTheMdiLine(QLineEdit& field, const ControlRecord& record) const {
    const ScreenColours& colours = editor.document.colours();
    QPalette palette = field.palette();
    palette.setColor(QPalette::Base,
                     colourFromRef(colours.value(ScreenColour::mdiBackgroundSelected)));
    palette.setColor(QPalette::Text, colourFromRef(colours.value(ScreenColour::mdiTextColour)));
    field.setPalette(palette);
    field.setFont(PreviewPainting::pointFont(7 * int(record.rect.height())));
    field.setAlignment(Qt::AlignHCenter);
}

void TrialView::placeMdiFields() {
    for (std::size_t i = 0; i < mdiLines.size(); ++i) {
        const Rect& rect = mdiRecords[i]->rect;
        const QRect area = mapFromScene(QRectF(qreal(rect.left), qreal(rect.top),
                                               qreal(rect.width()), qreal(rect.height())))
                               .boundingRect();
        mdiLines[i]->setGeometry(area);
    }
}

void TrialView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    placeMdiFields();
}

void TrialView::scrollContentsBy(int dx, int dy) {
    QGraphicsView::scrollContentsBy(dx, dy);
    placeMdiFields();
}

void TrialView::paintEvent(QPaintEvent* event) {
    const DesignScene::PaintRegionScope told(scene(), event->region());
    QGraphicsView::paintEvent(event);
}

} // namespace ovra

#include "widgets/host/WidgetWindow.h"

#include "widgets/host/WindowPosition.h"
#include "widgets/host/X11Hints.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

namespace plyx::host {

namespace {
// Further than this (logical pixels) and a press is a drag, not a click.
constexpr int kDragDistance = 4;
// A window manager moves the window when it gets to the request: this long
// after a drag ends, the last of its moves has been made.
constexpr int kSettleMs = 150;
} // namespace

WidgetWindow::WidgetWindow(QWidget* parent) : ui::ViewWidget(parent) {
    // An ordinary window, not a tool window: window managers hide an
    // application's tool windows while another application is active, and
    // keep them on the workspace of the application's main window. "Bottom"
    // keeps it below other windows; the rest (task bar, pager, every
    // workspace, window switcher) is set as X11 state on show. It never
    // takes the keyboard focus: its buttons work on a click alone.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    // Not "show without activating": on X11 that maps the window with a user
    // time of 0, which a manager with focus stealing prevention reads as an
    // activation it must refuse, and it flags the window as asking for
    // attention instead. The hints give it the time it is shown at.
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, [this] { settled(); });
}

void WidgetWindow::showEvent(QShowEvent* event) {
    applyDesktopWidgetHints(*this);
    ui::ViewWidget::showEvent(event);
}

bool WidgetWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    if (eventType == "xcb_generic_event_t") keepDesktopWidgetHints(*this, message);
    return ui::ViewWidget::nativeEvent(eventType, message, result);
}

void WidgetWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        // Another button while the left one holds the window (a right press
        // opens the menu, which takes the pointer): the hold ends here, as
        // the left button's release will not come.
        endHold();
        return ui::ViewWidget::mousePressEvent(event);
    }
    pressed_ = true;
    dragging_ = false;
    pressGlobal_ = event->globalPosition().toPoint();
    // Taken from the press itself, not from pos(): the toolkit learns where
    // a window manager put the window only when its notice arrives, and a
    // drag started from a stale position would jump.
    pressOffset_ = event->position().toPoint();
}

void WidgetWindow::mouseMoveEvent(QMouseEvent* event) {
    // The left button let go where this window did not hear it.
    if (pressed_ && !(event->buttons() & Qt::LeftButton)) endHold();
    if (!pressed_) return ui::ViewWidget::mouseMoveEvent(event);
    const QPoint delta = event->globalPosition().toPoint() - pressGlobal_;
    if (!dragging_ && delta.manhattanLength() < kDragDistance) return;
    // Where the window is before it moves; a drag that starts before the
    // last one settled goes on from where that one began.
    if (!dragging_ && !settle_.isActive()) dragFrom_ = reportedPosition(*this);
    dragging_ = true;
    move(event->globalPosition().toPoint() - pressOffset_);
}

void WidgetWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return ui::ViewWidget::mouseReleaseEvent(event);
    if (!pressed_) return; // its press was taken over: no click
    const bool dragged = dragging_;
    endHold();
    if (!dragged) ui::ViewWidget::mouseReleaseEvent(event); // a click: the hit under it, if any
}

bool WidgetWindow::endHold() {
    if (!pressed_) return false;
    const bool dragged = dragging_;
    pressed_ = dragging_ = false;
    if (dragged) settle_.start();
    // A drag released meanwhile settles and says where it went.
    else if (!settle_.isActive() && onStayed_) onStayed_();
    return true;
}

void WidgetWindow::hideEvent(QHideEvent* event) {
    endHold();
    ui::ViewWidget::hideEvent(event);
}

void WidgetWindow::settled() {
    // Where the window is, not where it was asked to go: a window manager may
    // refuse a move, and under Wayland the window moves nowhere and is told
    // nothing, so the drag is not stored.
    const auto at = reportedPosition(*this);
    if (at && dragFrom_ && *at != *dragFrom_) {
        if (onMoved_) onMoved_(*at);
    } else if (onStayed_) {
        onStayed_();
    }
}

void WidgetWindow::contextMenuEvent(QContextMenuEvent* event) {
    // The menu takes the pointer: a hold it interrupts ends now.
    endHold();
    QMenu menu(this);
    if (onEdit_) menu.addAction(QString::fromUtf8(kEditTitle), this, [this] { onEdit_(); });
    if (onRemove_) menu.addAction(QString::fromUtf8(kRemoveTitle), this, [this] { onRemove_(); });
    if (!menu.isEmpty()) menu.exec(event->globalPos());
}

} // namespace plyx::host

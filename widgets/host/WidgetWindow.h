#pragma once
// One placed widget on the desktop: a frameless, see-through window below
// other windows, out of the task bar and pager, on every workspace. A click
// goes to the view's innermost button or link; a press that moves drags the
// window instead; the context menu edits or removes the widget.
#include "platform/ui/widget/ViewWidget.h"

#include <QPoint>
#include <QTimer>

#include <functional>
#include <optional>

namespace plyx::host {

class WidgetWindow : public ui::ViewWidget {
public:
    explicit WidgetWindow(QWidget* parent = nullptr);

    /// Called once a drag has ended, with the top-left corner the window
    /// system reports then; not called when it reports none, or the window is
    /// where it was before the drag (the window manager did not follow).
    void setOnMoved(std::function<void(QPoint)> f) { onMoved_ = std::move(f); }
    /// Called instead when the user lets go of a window that did not move (a
    /// click, a press held still, a drag the window system did not follow).
    void setOnStayed(std::function<void()> f) { onStayed_ = std::move(f); }
    /// The context menu's actions; an action with no handler is left out.
    void setOnEdit(std::function<void()> f) { onEdit_ = std::move(f); }
    void setOnRemove(std::function<void()> f) { onRemove_ = std::move(f); }
    /// Whether a drag has ended and where it left the window is not yet asked.
    bool isSettling() const { return settle_.isActive(); }
    /// Whether the user holds the window (the button is down) or a drag has
    /// not settled yet: it goes where the pointer takes it, and nothing else
    /// may move it meanwhile. A hold ends however the press ends: let go, or
    /// taken over (a right press and its menu, which take the pointer so the
    /// release never comes here; the window hidden; a move with the left
    /// button no longer down). A switch of windows with the keyboard
    /// (Alt+Tab) leaves the button down, so it is no end.
    bool isHeld() const { return pressed_ || isSettling(); }

    static constexpr const char* kEditTitle = "Edit Widget\u2026";
    static constexpr const char* kRemoveTitle = "Remove Widget";

protected:
    void showEvent(QShowEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::function<void(QPoint)> onMoved_;
    std::function<void()> onStayed_, onEdit_, onRemove_;
    void settled();
    /// Ends a press as a release ends it, but for the click: a drag settles
    /// and is stored, a press held still lets the window follow its place.
    /// Whether there was a press to end.
    bool endHold();

    QPoint pressGlobal_, pressOffset_; // where the press was, on the desktop and in the window
    bool pressed_ = false, dragging_ = false;
    std::optional<QPoint> dragFrom_; // where the window system had the window before the drag
    QTimer settle_;
};

} // namespace plyx::host

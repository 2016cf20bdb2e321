#include "app/shell/QuitShortcut.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>

namespace plyx {

QuitShortcut::QuitShortcut(std::function<void()> quit, QObject* parent) : QObject(parent), quit_(std::move(quit)) {
    QCoreApplication::instance()->installEventFilter(this);
}

QuitShortcut::~QuitShortcut() {
    if (auto* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool QuitShortcut::eventFilter(QObject* watched, QEvent* event) {
    // A key press reaches the application's filters before the focused
    // widget, so no field or list in any window can swallow the keys.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->keyCombination() != QKeyCombination(Qt::ControlModifier, Qt::Key_Q) && !key->matches(QKeySequence::Quit))
        return false;
    quit_();
    return true;
}

} // namespace plyx

#pragma once
// The quit keys (Ctrl+Q, as on every Linux desktop) in any window of the
// application quit it: heard for the whole application, so every window, a
// sheet or the settings too, takes them without wiring each one.
#include <QObject>

#include <functional>

namespace plyx {

class QuitShortcut : public QObject {
public:
    /// Hears the keys in every window of the running application while this
    /// object lives, and calls `quit` for them.
    explicit QuitShortcut(std::function<void()> quit, QObject* parent = nullptr);
    ~QuitShortcut() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> quit_;
};

} // namespace plyx

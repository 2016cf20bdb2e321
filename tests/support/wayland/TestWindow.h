#pragma once
// A plain Wayland window of the test's own: an xdg toplevel with the
// application id it is given, drawn once in one colour so the compositor
// maps it. Events are handled when `pump()` is called (from the test's loop).
#include <memory>
#include <string>

namespace plyx::test {

class TestWindow {
public:
    /// Connects to the compositor of $WAYLAND_DISPLAY and shows the window.
    explicit TestWindow(const std::string& appId);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    /// Whether the compositor took the window so far.
    bool ok() const;
    /// Handles what the compositor sent, without waiting; false once the
    /// connection failed.
    bool pump();

    struct State;

private:
    std::unique_ptr<State> state_;
};

} // namespace plyx::test

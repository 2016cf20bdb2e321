// The desktop host started in a Wayland session, the default of the common
// desktops: a real compositor (weston, headless), with XWayland and without.
#include "tests/widgets/host/session/Session.h"
#include "tests/widgets/host/session/XClient.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <atomic>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace plyx::test;

namespace {

constexpr const char* kNotice = "widgets cannot be placed in this session without XWayland";

// X servers keep their sockets in this folder and make it when it is not
// there; the compositor's XWayland expects it made.
bool xSocketFolder() {
    namespace fs = std::filesystem;
    const fs::path folder = "/tmp/.X11-unix";
    std::error_code ec;
    if (fs::is_directory(folder)) return true;
    if (!fs::create_directory(folder, ec)) return fs::is_directory(folder);
    fs::permissions(folder, fs::perms::all | fs::perms::sticky_bit, ec);
    return !ec;
}

/// A Wayland compositor of the test's own, headless, on a socket name no
/// other test takes, with its debug protocol open so the test can read
/// which windows it shows.
class Compositor {
public:
    Compositor(const QProcessEnvironment& env, bool xwayland) : env_(env) {
        static std::atomic<int> count = 0;
        socket_ = QString("plyx-test-%1-%2").arg(::getpid()).arg(count++);
        env_.insert("WAYLAND_DISPLAY", socket_);
        QStringList args{"--backend=headless-backend.so", "--socket=" + socket_, "--debug"};
        if (xwayland) args << "--xwayland";
        weston_ = std::make_unique<Child>("weston", args, env);
        const std::filesystem::path socketFile =
            env.value("XDG_RUNTIME_DIR").toStdString() + "/" + socket_.toStdString();
        ready_ = waitFor([&] { return std::filesystem::exists(socketFile); });
        if (!xwayland || !ready_) return;
        // XWayland listens at once and starts on the first connection.
        static const QRegularExpression listening("xserver listening on display (:\\d+)");
        ready_ = waitFor([&] {
            const auto m = listening.match(QString::fromStdString(weston_->output()));
            if (m.hasMatch()) xDisplay_ = m.captured(1).toStdString();
            return m.hasMatch();
        });
    }

    bool ready() const { return ready_; }
    const QString& socket() const { return socket_; }
    const std::string& xDisplay() const { return xDisplay_; }
    std::string output() const { return weston_->output(); }

    /// The compositor's own account of the surfaces it shows.
    std::string sceneGraph() const {
        QProcess dump;
        dump.setProcessEnvironment(env_);
        dump.start("weston-debug", {"scene-graph"});
        if (!dump.waitForFinished(10000)) return {};
        return dump.readAllStandardOutput().toStdString();
    }

private:
    QProcessEnvironment env_;
    QString socket_;
    std::unique_ptr<Child> weston_;
    std::string xDisplay_;
    bool ready_ = false;
};

// The host as a Wayland session starts it: no platform named.
QProcessEnvironment waylandSession(const Session& session, const Compositor& compositor) {
    auto env = session.env();
    env.insert("XDG_SESSION_TYPE", "wayland");
    env.insert("WAYLAND_DISPLAY", compositor.socket());
    env.remove("QT_QPA_PLATFORM");
    env.remove("DISPLAY");
    return env;
}

// The views of the compositor's scene that are the host's top-level windows.
int hostToplevels(const std::string& scene) {
    int n = 0;
    std::istringstream lines(scene);
    for (std::string line; std::getline(lines, line);)
        if (line.find("role xdg_toplevel") != std::string::npos && line.find("of PlyxWidgets") != std::string::npos)
            ++n;
    return n;
}

// The places and sizes of the views the compositor shows for X windows it
// manages as top-level windows (their frames, as its X window manager made them).
std::vector<XRect> xToplevelsShown(const std::string& scene) {
    static const QRegularExpression position("position: \\((-?\\d+), (-?\\d+)\\) -> \\((-?\\d+), (-?\\d+)\\)");
    std::vector<XRect> shown;
    std::istringstream lines(scene);
    bool inView = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("View ") != std::string::npos) {
            inView = line.find("top-level window") != std::string::npos && line.find("role xdg_toplevel") == std::string::npos;
            continue;
        }
        const auto m = position.match(QString::fromStdString(line));
        if (!inView || !m.hasMatch()) continue;
        const int x = m.captured(1).toInt(), y = m.captured(2).toInt();
        shown.push_back({x, y, m.captured(3).toInt() - x, m.captured(4).toInt() - y});
        inView = false;
    }
    return shown;
}

int noticesIn(const std::string& output) {
    int n = 0;
    for (auto at = output.find(kNotice); at != std::string::npos; at = output.find(kNotice, at + 1)) ++n;
    return n;
}

} // namespace

// Through XWayland the host is an X11 client: its windows are X windows,
// where they were placed, and nothing is said.
TEST(HostInWaylandSession, WithXWaylandTheWidgetsAreXWindowsAtTheirPlaces) {
    if (!installed("weston") || !installed("Xwayland")) GTEST_SKIP() << "weston or Xwayland is not installed";
    ASSERT_TRUE(xSocketFolder());
    Session session;
    ASSERT_TRUE(session.ready());
    Compositor compositor(session.env(), true);
    ASSERT_TRUE(compositor.ready()) << compositor.output();
    auto env = waylandSession(session, compositor);
    env.insert("DISPLAY", QString::fromStdString(compositor.xDisplay()));
    ASSERT_FALSE(placeWidget(env, 40, 40).empty());

    Child host(PLYX_WIDGETS_EXE, {}, env);
    XClient x(compositor.xDisplay());
    ASSERT_TRUE(x.connected()) << compositor.output();
    // One X window, shown, in a frame the compositor's X window manager made for it.
    xcb_window_t widget = XCB_WINDOW_NONE, frame = XCB_WINDOW_NONE;
    ASSERT_TRUE(waitFor([&] {
        const auto windows = x.anyOfClass("PlyxWidgets");
        if (windows.size() != 1 || !x.viewable(windows[0])) return false;
        widget = windows[0];
        frame = x.parent(widget);
        return frame != XCB_WINDOW_NONE && frame != x.root();
    })) << host.output();
    // No title bar, no border: the window sits in the middle of its frame,
    // with the same margin (the manager's shadow) on every side.
    const XRect inFrame = x.geometry(widget), framed = x.geometry(frame);
    EXPECT_EQ(inFrame.x, inFrame.y);
    EXPECT_EQ(framed.width, inFrame.width + 2 * inFrame.x);
    EXPECT_EQ(framed.height, inFrame.height + 2 * inFrame.y);
    // Where the user sees it: where the compositor shows the frame, plus the
    // window's place in it. Not the frame's place as the X server has it:
    // weston copies the view's place there some time after showing it, and
    // now and then never does, the frame staying at 0,0 on the X side.
    EXPECT_TRUE(waitFor([&] {
        const auto shown = xToplevelsShown(compositor.sceneGraph());
        return shown.size() == 1 && shown[0].width == framed.width && shown[0].height == framed.height &&
               XPoint{shown[0].x + inFrame.x, shown[0].y + inFrame.y} == XPoint{40, 40};
    })) << compositor.sceneGraph() << host.output();
    EXPECT_EQ(hostToplevels(compositor.sceneGraph()), 0) << compositor.sceneGraph();
    EXPECT_EQ(noticesIn(host.output()), 0) << host.output();
    EXPECT_TRUE(host.running()) << host.how();
}

// Without an X display that answers, the compositor places the windows: the
// widgets are still shown, and the host says once why they are not where
// they were put.
TEST(HostInWaylandSession, WithoutXWaylandTheWidgetsAreShownAndTheHostSaysOnceWhy) {
    if (!installed("weston")) GTEST_SKIP() << "weston is not installed";
    const std::vector<std::pair<const char*, std::optional<QString>>> displays{
        {"no DISPLAY", std::nullopt},
        {"a DISPLAY no server answers on", ":65000"},
    };
    for (const auto& [what, display] : displays) {
        SCOPED_TRACE(what);
        Session session;
        ASSERT_TRUE(session.ready());
        Compositor compositor(session.env(), false);
        ASSERT_TRUE(compositor.ready()) << compositor.output();
        auto env = waylandSession(session, compositor);
        if (display) env.insert("DISPLAY", *display);
        ASSERT_FALSE(placeWidget(env, 40, 40).empty());
        ASSERT_FALSE(placeWidget(env, 400, 40).empty());

        Child host(PLYX_WIDGETS_EXE, {}, env);
        EXPECT_TRUE(waitFor([&] { return hostToplevels(compositor.sceneGraph()) == 2; }))
            << compositor.sceneGraph() << host.output();
        EXPECT_TRUE(host.running()) << host.how();
        host.stop();
        EXPECT_EQ(noticesIn(host.output()), 1) << host.output();
    }
}

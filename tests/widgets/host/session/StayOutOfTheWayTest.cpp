// Widgets stay out of the way of the user's windows under the real KWin on an
// X display of the test's own: no window switcher offers them, none takes the
// keyboard focus (a click on a button runs it all the same), and none asks
// for attention when the host maps it. What KWin itself thinks of the
// windows is read through its scripting interface on the session's bus.
#include "tests/support/gui/XServer.h"
#include "tests/widgets/host/session/Session.h"
#include "tests/widgets/host/session/XClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace plyx::test;

namespace {

constexpr const char* kHostClass = "PlyxWidgets";

// An X11 session of its own, with KWin in it: compositing would draw through
// the software rasteriser, a core's worth of work that changes nothing here;
// its scripts' print() goes to its error output.
struct KWinSession {
    XServer x{"1280x800x24"};
    Session session;
    QProcessEnvironment env;
    std::unique_ptr<Child> kwin;
    std::unique_ptr<XClient> d;

    KWinSession() {
        if (x.display().isEmpty() || !session.ready()) return;
        env = session.x11Env();
        auto kwinEnv = env;
        kwinEnv.insert("KWIN_COMPOSE", "N");
        kwinEnv.insert("QT_LOGGING_RULES", "kwin_scripting.debug=true");
        kwin = std::make_unique<Child>("kwin_x11", QStringList{}, kwinEnv);
        d = std::make_unique<XClient>(x.display().toStdString());
    }
    bool ready() { return d && d->connected() && waitFor([&] { return d->managerRunning(); }); }
};

/// KWin's own account of one window.
struct KWinWindow {
    bool skipSwitcher = false, skipTaskbar = false, skipPager = false, active = false;
};

/// Every window KWin manages, by X window id, as a script running in KWin
/// reads them; empty when KWin did not run the script.
std::map<xcb_window_t, KWinWindow> kwinView(const KWinSession& s) {
    static std::atomic<int> runs = 0;
    const std::string token = "plyx-view-" + std::to_string(++runs);
    TempDir dir;
    const auto file = QString::fromStdString((dir.path() / "view.js").string());
    QFile script(file);
    if (!script.open(QIODevice::WriteOnly)) return {};
    script.write(QString(R"(var all = workspace.clientList();
for (var i = 0; i < all.length; ++i) {
    var w = all[i];
    print("%1 " + w.windowId + " " + w.skipSwitcher + " " + w.skipTaskbar + " " + w.skipPager + " " + w.active);
}
print("%1 end");
)")
                     .arg(QString::fromStdString(token))
                     .toUtf8());
    script.close();
    auto call = [&](const QStringList& args) {
        QProcess send;
        send.setProcessEnvironment(s.env);
        send.start("dbus-send", QStringList{"--session", "--print-reply", "--dest=org.kde.KWin", "/Scripting"} + args);
        return send.waitForFinished(20000) && send.exitCode() == 0;
    };
    if (!call({"org.kde.kwin.Scripting.loadScript", "string:" + file, "string:" + QString::fromStdString(token)}) ||
        !call({"org.kde.kwin.Scripting.start"}))
        return {};
    if (!waitFor([&] { return s.kwin->output().find(token + " end") != std::string::npos; })) return {};

    std::map<xcb_window_t, KWinWindow> view;
    std::istringstream lines(s.kwin->output());
    for (std::string line; std::getline(lines, line);) {
        const auto at = line.find(token + " ");
        if (at == std::string::npos) continue;
        std::istringstream fields(line.substr(at + token.size() + 1));
        unsigned long id = 0;
        std::string switcher, taskbar, pager, active;
        if (!(fields >> id >> switcher >> taskbar >> pager >> active)) continue;
        view[xcb_window_t(id)] = {switcher == "true", taskbar == "true", pager == "true", active == "true"};
    }
    return view;
}

} // namespace

TEST(WidgetsUnderKWin, NoSwitcherOffersThemAndAClickOnAButtonActivatesNone) {
    if (!installed("kwin_x11") || !installed("dbus-send")) GTEST_SKIP() << "kwin_x11 or dbus-send is not installed";
    KWinSession s;
    ASSERT_TRUE(s.ready()) << (s.kwin ? s.kwin->output() : "no X server or bus");
    XClient& d = *s.d;
    // The focus widget is one button, the whole of it.
    const XPoint focusAt{420, 40};
    ASSERT_FALSE(placeWidget(s.env, 40, 40).empty());
    ASSERT_FALSE(placeWidget(s.env, focusAt.x, focusAt.y, "plyx.focus.timer").empty());
    ASSERT_FALSE(placeWidget(s.env, 40, 420).empty());

    // Another application's window, active, clear of the focus widget.
    const xcb_window_t other = d.openWindow("PlyxTestOther", {100, 300}, 900, 400);
    d.activate(other);
    ASSERT_TRUE(waitFor([&] { return d.activeWindow() == other; })) << s.kwin->output();

    auto hostEnv = s.env;
    hostEnv.insert("QT_QPA_PLATFORM", "xcb");
    Child host(PLYX_WIDGETS_EXE, {}, hostEnv);
    std::vector<xcb_window_t> widgets;
    ASSERT_TRUE(waitFor([&] {
        widgets = d.managedOfClass(kHostClass);
        return widgets.size() == 3 &&
               std::all_of(widgets.begin(), widgets.end(), [&](xcb_window_t w) { return d.wmState(w).has_value(); });
    })) << host.output();

    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        const auto view = kwinView(s);
        ASSERT_FALSE(view.empty()) << "KWin ran no script:\n" << s.kwin->output();
        for (xcb_window_t w : widgets) {
            const auto it = view.find(w);
            ASSERT_NE(it, view.end()) << "KWin does not know widget window " << w;
            EXPECT_TRUE(it->second.skipSwitcher) << w;
            EXPECT_TRUE(it->second.skipTaskbar) << w;
            EXPECT_TRUE(it->second.skipPager) << w;
            EXPECT_FALSE(it->second.active) << w;
        }
    };
    check("shown");

    // A click on the focus widget, as from the mouse: its button starts a
    // session, and the other application's window keeps the focus.
    const auto focus = std::find_if(widgets.begin(), widgets.end(), [&](xcb_window_t w) { return d.position(w) == focusAt; });
    ASSERT_NE(focus, widgets.end());
    ASSERT_TRUE(d.click({focusAt.x + 60, focusAt.y + 60})) << "the X server has no test extension";
    EXPECT_TRUE(waitFor([&] { return storedFocusSession(s.env).find("endDate") != std::string::npos; }))
        << "the button did not run: " << storedFocusSession(s.env) << host.output();
    check("after a click on a button");
    EXPECT_EQ(d.activeWindow(), other);
    EXPECT_TRUE(host.running()) << host.how();
}

// KWin flags a window it maps without activating it as asking for
// attention. Watched from before the host makes its windows until all are
// mapped, over several starts: no widget window ever carries the flag.
TEST(WidgetsUnderKWin, NoWidgetWindowAsksForAttentionWhenTheHostMapsIt) {
    if (!installed("kwin_x11")) GTEST_SKIP() << "kwin_x11 is not installed";
    KWinSession s;
    ASSERT_TRUE(s.ready()) << (s.kwin ? s.kwin->output() : "no X server or bus");
    XClient& d = *s.d;
    for (XPoint at : {XPoint{40, 40}, XPoint{420, 40}, XPoint{40, 420}})
        ASSERT_FALSE(placeWidget(s.env, at.x, at.y).empty());
    const xcb_window_t other = d.openWindow("PlyxTestOther", {100, 100}, 900, 600);
    d.activate(other);
    ASSERT_TRUE(waitFor([&] { return d.activeWindow() == other; })) << s.kwin->output();

    auto hostEnv = s.env;
    hostEnv.insert("QT_QPA_PLATFORM", "xcb");
    d.watchAttention();
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        Child host(PLYX_WIDGETS_EXE, {}, hostEnv);
        std::vector<xcb_window_t> widgets;
        ASSERT_TRUE(waitFor([&] {
            d.pump();
            widgets = d.managedOfClass(kHostClass);
            return widgets.size() == 3 && std::all_of(widgets.begin(), widgets.end(), [&](xcb_window_t w) {
                       return d.wmState(w).has_value() && d.viewable(w);
                   });
        })) << host.output();
        d.pump();
        for (xcb_window_t w : widgets) {
            EXPECT_FALSE(d.askedForAttention().contains(w)) << "widget window " << w << " asked for attention";
            EXPECT_FALSE(d.netState(w).contains("_NET_WM_STATE_DEMANDS_ATTENTION")) << w;
        }
        EXPECT_EQ(d.activeWindow(), other);
        host.stop();
        ASSERT_TRUE(waitFor([&] { return d.managedOfClass(kHostClass).empty(); }));
    }
}

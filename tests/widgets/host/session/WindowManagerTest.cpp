// The desktop host under the window managers of the two common desktops and
// a plain one, each run for real on an X display of the test's own: placed
// widgets, one of them partly off the screen, and another application's
// window, active, in front of them.
#include "tests/support/gui/XServer.h"
#include "tests/widgets/host/session/Session.h"
#include "tests/widgets/host/session/XClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace plyx::test;

namespace {

constexpr const char* kHostClass = "PlyxWidgets";
constexpr std::uint32_t kNormalState = 1;
constexpr std::uint32_t kAllDesktops = 0xFFFFFFFF;

struct WindowManager {
    const char* name;
    QString program;
    QStringList args;
    std::vector<std::pair<QString, QString>> env;
};

std::ostream& operator<<(std::ostream& os, const WindowManager& wm) { return os << wm.name; }

const std::vector<WindowManager> kManagers = {
    // Compositing would draw through the software rasteriser here, a core's
    // worth of work that changes nothing about where windows go.
    {"kwin", "kwin_x11", {}, {{"KWIN_COMPOSE", "N"}}},
    // Its settings from memory: nothing is read from or written to a real
    // settings store.
    {"mutter", "mutter", {"--x11", "--replace", "--sm-disable"}, {{"GSETTINGS_BACKEND", "memory"}}},
    // One that leaves a window partly off the screen where it is asked to be.
    {"openbox", "openbox", {}, {}},
};

// An X display of the test's own with the manager running on it, a session
// for the host, and a client of the display that acts as a pager and as the
// user.
class HostUnderWindowManager : public ::testing::TestWithParam<WindowManager> {
protected:
    void SetUp() override {
        const WindowManager& wm = GetParam();
        if (!installed(wm.program)) GTEST_SKIP() << wm.program.toStdString() << " is not installed";
        ASSERT_FALSE(x.display().isEmpty()) << "Xvfb could not be started";
        ASSERT_TRUE(session.ready());
        env = session.x11Env();
        auto wmEnv = env;
        for (const auto& [name, value] : wm.env) wmEnv.insert(name, value);
        manager = std::make_unique<Child>(wm.program, wm.args, wmEnv);
        client = std::make_unique<XClient>(x.display().toStdString());
        ASSERT_TRUE(client->connected());
        ASSERT_TRUE(waitFor([&] { return client->managerRunning(); })) << manager->output();
    }

    XServer x{"1280x800x24"};
    Session session;
    QProcessEnvironment env;
    std::unique_ptr<Child> manager;
    std::unique_ptr<XClient> client;
};

} // namespace

TEST_P(HostUnderWindowManager, WidgetsStayShownInPlaceBelowTheActiveWindowOnEveryDesktop) {
    XClient& d = *client;
    Child& wm = *manager;
    d.askDesktopCount(2);
    ASSERT_TRUE(waitFor([&] { return d.rootCardinal("_NET_NUMBER_OF_DESKTOPS").value_or(0) >= 2; }))
        << wm.output();

    // Stored places and where the widgets are shown: one partly off the
    // right-hand edge (the widgets are 160 wide) is shown wholly on the
    // screen, under every manager alike.
    const std::vector<XPoint> places{{40, 40}, {420, 40}, {40, 420}, {1180, 100}};
    const std::vector<XPoint> shown{{40, 40}, {420, 40}, {40, 420}, {1120, 100}};
    for (XPoint at : places) ASSERT_FALSE(placeWidget(env, at.x, at.y).empty());

    // Another application is in front, active, when the host starts (a
    // login where a window opened first, or a restart), and over all three.
    const xcb_window_t other = d.openWindow("PlyxTestOther", {100, 100}, 900, 600);
    d.activate(other);
    ASSERT_TRUE(waitFor([&] { return d.activeWindow() == other; })) << wm.output();

    auto hostEnv = env;
    hostEnv.insert("QT_QPA_PLATFORM", "xcb");
    Child host(PLYX_WIDGETS_EXE, {}, hostEnv);
    ASSERT_TRUE(waitFor([&] {
        const auto widgets = d.managedOfClass(kHostClass);
        return widgets.size() == places.size() &&
               std::all_of(widgets.begin(), widgets.end(), [&](xcb_window_t w) { return d.wmState(w).has_value(); });
    })) << host.output();
    // Activated again once the widgets are in: the manager has done all it
    // does on taking them in when it answers this.
    d.activate(other);
    ASSERT_TRUE(waitFor([&] { return d.activeWindow() == other; }));

    // What is wrong with the widgets as a pager and the user see them.
    auto problems = [&] {
        std::vector<std::string> out;
        const auto stack = d.stacking();
        const auto otherAt = std::find(stack.begin(), stack.end(), other);
        std::vector<XPoint> at;
        for (xcb_window_t w : d.managedOfClass(kHostClass)) {
            std::ostringstream says;
            const auto state = d.netState(w);
            if (d.wmState(w) != kNormalState) says << " not in the normal state;";
            if (!d.viewable(w)) says << " not viewable;";
            for (const char* bad : {"_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_DEMANDS_ATTENTION"})
                if (state.contains(bad)) says << " " << bad << ";";
            for (const char* wanted : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"})
                if (!state.contains(wanted)) says << " without " << wanted << ";";
            if (d.desktop(w) != kAllDesktops) says << " on desktop " << d.desktop(w).value_or(0) << " only;";
            if (std::find(stack.begin(), otherAt, w) == otherAt) says << " not below the active window;";
            if (!says.str().empty()) out.push_back("widget window " + std::to_string(w) + ":" + says.str());
            at.push_back(d.position(w));
        }
        auto wanted = shown;
        std::sort(at.begin(), at.end());
        std::sort(wanted.begin(), wanted.end());
        if (at != wanted) out.push_back("the widgets are not where their stored places show them");
        return out;
    };
    waitFor([&] { return problems().empty(); }, std::chrono::seconds(10));
    EXPECT_THAT(problems(), ::testing::IsEmpty());

    // On another desktop the other application's window is hidden (iconic:
    // a compositing manager keeps it mapped); the widgets are still shown.
    d.showDesktop(1);
    ASSERT_TRUE(waitFor([&] {
        return d.rootCardinal("_NET_CURRENT_DESKTOP") == 1u && d.wmState(other) != kNormalState;
    })) << wm.output();
    for (xcb_window_t w : d.managedOfClass(kHostClass)) {
        EXPECT_EQ(d.wmState(w), kNormalState) << w;
        EXPECT_FALSE(d.netState(w).contains("_NET_WM_STATE_HIDDEN")) << w;
    }
    EXPECT_TRUE(host.running()) << host.how();

    // The stored places are as they were.
    QProcess placed;
    placed.setProcessEnvironment(env);
    placed.start(PLYX_WIDGETS_EXE, {"--placed"});
    ASSERT_TRUE(placed.waitForFinished(30000));
    const std::string list = placed.readAllStandardOutput().toStdString();
    for (XPoint at : places)
        EXPECT_NE(list.find("\t" + std::to_string(at.x) + "," + std::to_string(at.y) + "\t"), std::string::npos)
            << at.x << "," << at.y << " in:\n" << list;
}

INSTANTIATE_TEST_SUITE_P(RealManagers, HostUnderWindowManager, ::testing::ValuesIn(kManagers),
                         [](const auto& info) { return std::string(info.param.name); });

// A click on a widget's button runs it, and the window the user works in
// keeps the keyboard focus: the manager neither activates the widget nor
// hands it the focus.
TEST_P(HostUnderWindowManager, AClickOnAWidgetsButtonRunsItAndTheActiveWindowKeepsTheFocus) {
    XClient& d = *client;
    // The focus widget is one button, the whole of it; the other
    // application's window lies clear of it.
    ASSERT_FALSE(placeWidget(env, 420, 40, "plyx.focus.timer").empty());
    const xcb_window_t other = d.openWindow("PlyxTestOther", {100, 300}, 900, 400);
    d.activate(other);
    ASSERT_TRUE(waitFor([&] { return d.activeWindow() == other && d.inputFocus() == other; })) << manager->output();

    auto hostEnv = env;
    hostEnv.insert("QT_QPA_PLATFORM", "xcb");
    Child host(PLYX_WIDGETS_EXE, {}, hostEnv);
    ASSERT_TRUE(waitFor([&] {
        const auto widgets = d.managedOfClass(kHostClass);
        return widgets.size() == 1 && d.viewable(widgets[0]) && d.position(widgets[0]) == XPoint{420, 40};
    })) << host.output();

    ASSERT_TRUE(d.click({480, 100})) << "the X server has no test extension";
    EXPECT_TRUE(waitFor([&] { return storedFocusSession(env).find("endDate") != std::string::npos; }))
        << "the button did not run: " << storedFocusSession(env) << host.output();
    EXPECT_EQ(d.activeWindow(), other);
    EXPECT_EQ(d.inputFocus(), other);
    EXPECT_TRUE(host.running()) << host.how();
}

namespace {

// The placements file of the session, as another program sees it.
QString placementsFile(const QProcessEnvironment& env) { return env.value("XDG_CONFIG_HOME") + "/plyx/placements.json"; }

// Moves a placement in the file as another program does: the whole file
// written beside it and renamed over it.
bool moveInFile(const QProcessEnvironment& env, const std::string& id, XPoint to) {
    QFile in(placementsFile(env));
    if (!in.open(QIODevice::ReadOnly)) return false;
    QJsonObject doc = QJsonDocument::fromJson(in.readAll()).object();
    QJsonArray list = doc["placements"].toArray();
    bool found = false;
    for (auto item : list) {
        QJsonObject p = item.toObject();
        if (p["id"].toString().toStdString() != id) continue;
        p["x"] = to.x;
        p["y"] = to.y;
        item = p;
        found = true;
    }
    doc["placements"] = list;
    QFile out(placementsFile(env) + ".other");
    if (!found || !out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(doc).toJson()) < 0) return false;
    out.close();
    return std::rename(out.fileName().toUtf8().constData(), placementsFile(env).toUtf8().constData()) == 0;
}

// Each placement's stored place as `--placed` lists it: id to "X,Y".
std::map<std::string, std::string> storedPlaces(const QProcessEnvironment& env) {
    QProcess placed;
    placed.setProcessEnvironment(env);
    placed.start(PLYX_WIDGETS_EXE, {"--placed"});
    std::map<std::string, std::string> out;
    if (!placed.waitForFinished(30000)) return out;
    std::istringstream lines(placed.readAllStandardOutput().toStdString());
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string id, kind, at;
        if (std::getline(fields, id, '\t') && std::getline(fields, kind, '\t') && std::getline(fields, at, '\t'))
            out[id] = at;
    }
    return out;
}

} // namespace

// The user holds a widget mid-drag while other programs change the
// placements: another widget moved in the file, one added over the bus. The
// held one stays in hand, and where it is let go is stored beside their
// changes.
TEST_P(HostUnderWindowManager, AWidgetHeldMidDragStaysInHandWhileOtherProgramsChangeThePlacements) {
    XClient& d = *client;
    const std::string held = placeWidget(env, 40, 40);
    const std::string other = placeWidget(env, 420, 40);
    ASSERT_FALSE(held.empty() || other.empty());

    auto hostEnv = env;
    hostEnv.insert("QT_QPA_PLATFORM", "xcb");
    Child host(PLYX_WIDGETS_EXE, {}, hostEnv);
    auto windowAt = [&](XPoint at) -> std::optional<xcb_window_t> {
        for (xcb_window_t w : d.managedOfClass(kHostClass))
            if (d.viewable(w) && d.position(w) == at) return w;
        return std::nullopt;
    };
    ASSERT_TRUE(waitFor([&] { return windowAt({40, 40}) && windowAt({420, 40}); })) << host.output();
    const xcb_window_t heldWindow = *windowAt({40, 40}), otherWindow = *windowAt({420, 40});

    // Pressed inside and taken 300 px down, in steps; the button stays down.
    ASSERT_TRUE(d.press({100, 100})) << "the X server has no test extension";
    for (int y : {110, 160, 250, 400}) ASSERT_TRUE(d.pointTo({100, y}));
    const XPoint inHand{40, 340};
    ASSERT_TRUE(waitFor([&] { return d.position(heldWindow) == inHand; })) << host.output();

    ASSERT_TRUE(moveInFile(env, other, {700, 40}));
    ASSERT_TRUE(waitFor([&] { return d.position(otherWindow) == XPoint{700, 40}; })) << host.output();
    const std::string added = placeWidget(env, 1000, 40); // the host runs: over the bus
    ASSERT_FALSE(added.empty()) << host.output();
    ASSERT_TRUE(waitFor([&] { return windowAt({1000, 40}).has_value(); })) << host.output();
    EXPECT_EQ(d.position(heldWindow), inHand) << "the held widget left the pointer";

    ASSERT_TRUE(d.release({100, 400}));
    const std::map<std::string, std::string> wanted{{held, "40,340"}, {other, "700,40"}, {added, "1000,40"}};
    EXPECT_TRUE(waitFor([&] { return storedPlaces(env) == wanted; })) << ::testing::PrintToString(storedPlaces(env));
    EXPECT_EQ(d.position(heldWindow), inHand);
    EXPECT_EQ(d.position(otherWindow), (XPoint{700, 40}));
    EXPECT_TRUE(host.running()) << host.how();
}

// The right button pressed while the left one holds a widget after a drag:
// the menu opens and takes the pointer, so the left release never reaches
// the widget. The hold ends with the right press: where the drag left the
// widget is stored, another program's move of it is shown, and a plain
// click then leaves it where the file has it.
TEST_P(HostUnderWindowManager, AHoldEndedByARightPressLeavesTheWidgetFollowingTheFile) {
    XClient& d = *client;
    const std::string held = placeWidget(env, 40, 40);
    ASSERT_FALSE(held.empty());
    auto hostEnv = env;
    hostEnv.insert("QT_QPA_PLATFORM", "xcb");
    Child host(PLYX_WIDGETS_EXE, {}, hostEnv);
    std::optional<xcb_window_t> window;
    ASSERT_TRUE(waitFor([&] {
        for (xcb_window_t w : d.managedOfClass(kHostClass))
            if (d.viewable(w) && d.position(w) == XPoint{40, 40}) window = w;
        return window.has_value();
    })) << host.output();

    ASSERT_TRUE(d.press({100, 100})) << "the X server has no test extension";
    for (int y : {110, 160, 250}) ASSERT_TRUE(d.pointTo({100, y}));
    const XPoint left{40, 190};
    ASSERT_TRUE(waitFor([&] { return d.position(*window) == left; })) << host.output();
    ASSERT_TRUE(d.press({100, 250}, 3));
    // The menu has the pointer: both releases go to it, and Escape closes it.
    ASSERT_TRUE(d.release({100, 250}, 3));
    ASSERT_TRUE(d.release({100, 250}));
    ASSERT_TRUE(d.typeKey(0xff1b));
    const std::map<std::string, std::string> stored{{held, "40,190"}};
    EXPECT_TRUE(waitFor([&] { return storedPlaces(env) == stored; })) << ::testing::PrintToString(storedPlaces(env));

    ASSERT_TRUE(moveInFile(env, held, {700, 300}));
    EXPECT_TRUE(waitFor([&] { return d.position(*window) == XPoint{700, 300}; }))
        << "another program's move is not shown; at " << d.position(*window) << host.output();
    ASSERT_TRUE(d.click({750, 350}));
    const std::map<std::string, std::string> moved{{held, "700,300"}};
    EXPECT_TRUE(waitFor([&] { return storedPlaces(env) == moved; })) << ::testing::PrintToString(storedPlaces(env));
    waitFor([&] { return d.position(*window) != XPoint{700, 300}; }, std::chrono::milliseconds(500));
    EXPECT_EQ(d.position(*window), (XPoint{700, 300})) << "a plain click moved it";
    EXPECT_TRUE(host.running()) << host.how();
}

// The desktop host as a user meets it, in this process on an X display of its
// own: widgets placed, shown, kept on their timelines, reloaded, and tapped.
#include "platform/time/Time.h"
#include "platform/ui/Render.h"
#include "platform/desktop/Desktop.h"
#include "platform/widgetkit/WidgetCenter.h"
#include "shared/identity/AppIdentity.h"
#include "shared/intents/InteractiveIntents.h"
#include "shared/foundation/ThemeSettings.h"
#include "shared/foundation/ThemeStore.h"
#include "shared/stores/ExtrasStore.h"
#include "tests/support/FakeClock.h"
#include "tests/support/HostChanges.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestSupport.h"
#include "widgets/host/DesktopHost.h"
#include "widgets/host/EditDialog.h"
#include "widgets/timelines/PlyxWidgetsBundle.h"
#include "tests/support/gui/DisplayApp.h"
#include "tests/support/gui/StillWindowManager.h"
#include "widgets/host/WindowPosition.h"
#include "platform/base/FileLock.h"

#include <QApplication>
#include <QComboBox>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <mutex>
#include <utility>

#include <xcb/xcb.h>

using namespace plyx;

// Found by the test framework for the positions it prints.
static void PrintTo(const QPoint& p, std::ostream* os) { *os << p.x() << ',' << p.y(); }

namespace {

const Date kNow = Date::fromUnix(1778180400); // 2026-05-07T19:00:00Z

QApplication* desktopApp() { return test::displayApp("1280x800x24"); }

// A widget whose entries show their own number, with a link over the whole widget.
struct Numbered {
    int n;
};

const intents::IntentDescriptor& noParameters() {
    static const intents::IntentDescriptor d{"TestIntent", "Test", {}};
    return d;
}

// Holds a provider until it is opened.
class Gate {
public:
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        opened_.notify_all();
    }
    void pass() {
        std::unique_lock lock(mutex_);
        opened_.wait(lock, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

// The system zone as the desktop sets it: a link the platform layer reads, no TZ.
class ZoneLink {
public:
    explicit ZoneLink(const std::string& target) {
        relink(target);
        time::setZoneFile(file_);
        time::setCurrentZone("");
    }
    ~ZoneLink() {
        time::setZoneFile("/etc/localtime");
        time::setCurrentZone("UTC");
    }
    // Replaced, as zone setting tools do.
    void relink(const std::string& target) {
        const auto fresh = etc_.path() / "localtime.new";
        std::filesystem::create_symlink(target, fresh);
        std::filesystem::rename(fresh, file_);
    }

private:
    test::ScopedEnv noTz_{"TZ", std::nullopt};
    test::TempDir etc_;
    std::filesystem::path file_ = etc_.path() / "localtime";
};

// `timeline` answers entries at the given dates (numbered 0, 1, ...) and
// `policy`, once `gate` (if any) lets it.
widgetkit::WidgetConfiguration numberedWidget(std::string kind, std::vector<Date> dates,
                                              widgetkit::TimelineReloadPolicy policy,
                                              const intents::IntentDescriptor& intent = noParameters(),
                                              Gate* gate = nullptr) {
    auto entry = [](Date d, int n) { return widgetkit::AnyEntry{d, std::any(Numbered{n})}; };
    return widgetkit::WidgetConfiguration(
               kind, intent, [=](const auto&) { return entry(kNow, -1); },
               [=](const auto&, const auto&) { return entry(kNow, -1); },
               [=](const auto&, const auto&) {
                   if (gate) gate->pass();
                   widgetkit::AnyTimeline t;
                   for (size_t i = 0; i < dates.size(); ++i) t.entries.push_back(entry(dates[i], int(i)));
                   t.policy = policy;
                   return t;
               },
               [](const widgetkit::AnyEntry& e) {
                   return ui::Text(std::to_string(std::any_cast<const Numbered&>(e.entry).n))
                       .frame(100, 100)
                       .background(ui::Rectangle().fill(ui::Color::black()))
                       .widgetURL("plyxwidgets://test/" + std::to_string(std::any_cast<const Numbered&>(e.entry).n));
               })
        .supportedFamilies({widgetkit::WidgetFamily::systemSmall});
}

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!desktopApp()) GTEST_SKIP() << "no X server (Xvfb) could be started";
        registerInteractiveIntents();
        widgetkit::WidgetCenter::setBusNames({"/test/WidgetCenter", "test.WidgetCenter"});
    }

    std::unique_ptr<host::DesktopHost> makeHost() {
        auto find = [this](const std::string& kind) -> const widgetkit::WidgetConfiguration* {
            auto it = testWidgets.find(kind);
            if (it != testWidgets.end()) return &it->second;
            return PlyxWidgetsBundle::bundle().find(kind);
        };
        auto h = std::make_unique<host::DesktopHost>(host::PlacementStore(config.path() / "placements.json"), find,
                                                     [this](const QUrl& url) { opened.push_back(url.toString()); });
        h->start();
        return h;
    }

    std::string place(host::DesktopHost& h, const std::string& kind, QPoint at) {
        std::string error;
        auto id = test::placeNow(h, kind, at, &error);
        EXPECT_TRUE(id) << error;
        return id.value_or("");
    }

    // A world clock stored before the host starts, at 40,40; its id.
    std::string storeWorldClock(coding::Json configuration) {
        host::Placement p;
        p.id = host::newPlacementId();
        p.kind = "plyx.clock.world";
        p.x = p.y = 40;
        p.configuration = std::move(configuration);
        EXPECT_FALSE(host::PlacementStore(config.path() / "placements.json").save({p}));
        return p.id;
    }

    // Opens the edit dialog of `id` and gives the one shown, if any.
    static host::EditDialog* openEditDialog(host::DesktopHost& h, const std::string& id) {
        h.edit(id);
        for (auto* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<host::EditDialog*>(w); d && d->isVisible()) return d;
        return nullptr;
    }

    // A host started over what is stored, with the edit dialog of `id` open
    // once its widget shows; no dialog when it does not.
    std::pair<std::unique_ptr<host::DesktopHost>, host::EditDialog*> hostEditing(const std::string& id) {
        auto h = makeHost();
        host::EditDialog* dialog = nullptr;
        if (QTest::qWaitFor([&] { return h->shownEntryDate(id).has_value(); }, 10000)) dialog = openEditDialog(*h, id);
        return {std::move(h), dialog};
    }

    // The dialog's background choice (the box that offers glass).
    static QComboBox* backgroundBox(host::EditDialog& dialog) {
        QComboBox* found = nullptr;
        for (auto* box : dialog.findChildren<QComboBox*>())
            if (box->findData("glass") >= 0) found = box;
        return found;
    }

    // Another program's change to a stored world clock's settings, under
    // the lock: City 2 added, City 3 taken out, the background set.
    void changeAsAnotherProgram(const std::string& id) {
        EXPECT_FALSE(host::PlacementStore(config.path() / "placements.json")
                         .update([&](std::vector<host::Placement>& list) -> std::optional<std::string> {
                             auto& c = host::findPlacement(list, id)->configuration;
                             c["city2"] = "Europe/London";
                             c.erase("city3");
                             c["surface"] = "accent";
                             return std::nullopt;
                         }));
    }

    // The first widget's stored settings, by name.
    std::map<std::string, coding::Json> storedSettings() const {
        std::map<std::string, coding::Json> out;
        const auto configuration = host::PlacementStore(config.path() / "placements.json").load().at(0).configuration;
        for (const auto& [key, value] : configuration.items()) out[key] = value;
        return out;
    }

    // Waits until the window of `id` shows an entry and has been painted.
    static bool painted(host::DesktopHost& h, const std::string& id) {
        return QTest::qWaitFor([&] {
            auto* w = h.window(id);
            return w && w->isVisible() && !w->hits().empty();
        }, 10000);
    }

    static QPoint centreOf(const ui::Hit& hit) {
        return QPoint(int(hit.rect.x + hit.rect.width / 2), int(hit.rect.y + hit.rect.height / 2));
    }

    test::FreshStorage storage;
    test::TempDir config;
    test::FakeClock clock{kNow};
    std::map<std::string, widgetkit::WidgetConfiguration> testWidgets;
    std::vector<QString> opened;
};

} // namespace

TEST_F(DesktopHostTest, AClickRunsTheButtonsIntentOrOpensTheLinkUnderIt) {
    testWidgets.emplace("test.link", numberedWidget("test.link", {kNow}, widgetkit::TimelineReloadPolicy::never()));
    auto h = makeHost();
    const auto focus = place(*h, "plyx.focus.timer", {40, 40});
    const auto link = place(*h, "test.link", {400, 40});
    ASSERT_TRUE(painted(*h, focus));
    ASSERT_TRUE(painted(*h, link));
    auto* window = h->window(focus);
    const auto design = PlyxWidgetsBundle::find("plyx.focus.timer")->designSize();
    EXPECT_EQ(window->size(), QSize(int(design.width), int(design.height))) << "the family's design size";
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(h->isLive(focus)) << "a stopped session does not count time";
    EXPECT_FALSE(ExtrasStore::focus().endDate);

    // The START button: its intent runs, the store changes, the widget is drawn again.
    const auto hits = window->hits();
    auto start = std::find_if(hits.begin(), hits.end(), [](const ui::Hit& x) { return x.kind == ui::HitKind::action; });
    ASSERT_NE(start, hits.end());
    const int before = h->requestCount(focus);
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(*start));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ExtrasStore::focus().endDate.has_value(); }, 10000));
    EXPECT_EQ(*ExtrasStore::focus().endDate, kNow + 25 * 60);
    ASSERT_TRUE(QTest::qWaitFor([&] { return h->isLive(focus); }, 10000)) << "the running session counts time";
    EXPECT_GT(h->requestCount(focus), before);
    EXPECT_TRUE(opened.empty());

    // The widget URL of the other widget goes to the URL opener.
    auto* linkWindow = h->window(link);
    QTest::mouseClick(linkWindow, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(opened, (std::vector<QString>{"plyxwidgets://test/0"}));

    // A drag moves the widget and saves where it went; it is not a click.
    QTest::mousePress(linkWindow, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(linkWindow, QPoint(60, 30));
    QTest::mouseRelease(linkWindow, Qt::LeftButton, {}, QPoint(60, 30));
    EXPECT_EQ(opened.size(), 1u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !linkWindow->isSettling(); }, 10000));
    const auto saved = host::PlacementStore(config.path() / "placements.json").load();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(QPoint(saved[1].x, saved[1].y), host::reportedPosition(*linkWindow));
    EXPECT_EQ(QPoint(saved[1].x, saved[1].y), QPoint(450, 60));

    // Removing closes the window and forgets the placement.
    EXPECT_TRUE(test::removeNow(*h, link));
    EXPECT_EQ(h->window(link), nullptr);
    EXPECT_EQ(host::PlacementStore(config.path() / "placements.json").load().size(), 1u);
}

// A window manager may keep a widget where it is, as every Wayland compositor
// does: the drag then stores nothing, and the widget keeps its place.
TEST_F(DesktopHostTest, ADragTheWindowDoesNotFollowStoresNothing) {
    test::StillWindowManager manager;
    ASSERT_TRUE(manager.running());
    testWidgets.emplace("test.link", numberedWidget("test.link", {kNow}, widgetkit::TimelineReloadPolicy::never()));
    auto h = makeHost();
    const auto id = place(*h, "test.link", {400, 40});
    ASSERT_TRUE(painted(*h, id));
    auto* window = h->window(id);
    ASSERT_EQ(host::reportedPosition(*window), QPoint(400, 40));

    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(window, QPoint(60, 30));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(60, 30));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isSettling(); }, 10000));
    EXPECT_EQ(host::reportedPosition(*window), QPoint(400, 40)) << "the window manager kept it there";
    const auto saved = host::PlacementStore(config.path() / "placements.json").load();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(QPoint(saved[0].x, saved[0].y), QPoint(400, 40));
    EXPECT_TRUE(opened.empty()) << "a drag is not a click";
}

TEST_F(DesktopHostTest, EntriesSwitchAtTheirDatesAndTimelinesReloadAsTheirPolicySays) {
    testWidgets.emplace("test.a", numberedWidget("test.a", {kNow, kNow + 60},
                                                 widgetkit::TimelineReloadPolicy::after(kNow + 120)));
    testWidgets.emplace("test.b", numberedWidget("test.b", {kNow}, widgetkit::TimelineReloadPolicy::never()));
    auto h = makeHost();
    const auto a = place(*h, "test.a", {40, 40});
    const auto b = place(*h, "test.b", {300, 40});
    ASSERT_TRUE(painted(*h, a));
    ASSERT_TRUE(painted(*h, b));
    EXPECT_EQ(h->shownEntryDate(a), kNow);

    clock.advance(59);
    h->checkTime();
    EXPECT_EQ(h->shownEntryDate(a), kNow);
    clock.advance(1);
    h->checkTime();
    EXPECT_EQ(h->shownEntryDate(a), kNow + 60);
    EXPECT_EQ(h->requestCount(a), 1);

    clock.advance(60); // the `after` date
    h->checkTime();
    EXPECT_TRUE(QTest::qWaitFor([&] { return h->requestCount(a) == 2 && !h->isPending(a); }, 10000));
    EXPECT_EQ(h->requestCount(b), 1) << "never: asked only when told";

    // A reload message for one kind reaches only the widgets of that kind.
    ASSERT_TRUE(widgetkit::WidgetCenter::reloadTimelines("test.b"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return h->requestCount(b) == 2 && !h->isPending(b); }, 10000));
    EXPECT_EQ(h->requestCount(a), 2);
    ASSERT_TRUE(widgetkit::WidgetCenter::reloadAllTimelines());
    EXPECT_TRUE(QTest::qWaitFor([&] { return h->requestCount(a) == 3 && h->requestCount(b) == 3; }, 10000));
}

TEST_F(DesktopHostTest, AHostStartedOnSavedPlacementsShowsThemAndThenHearsReloads) {
    testWidgets.emplace("test.b", numberedWidget("test.b", {kNow}, widgetkit::TimelineReloadPolicy::never()));
    std::string b;
    {
        auto first = makeHost();
        b = place(*first, "test.b", {40, 40});
    }
    // A new session's host: the placement comes from the file, and reload
    // requests are heard from the first answers on.
    auto h = makeHost();
    ASSERT_TRUE(painted(*h, b));
    EXPECT_EQ(h->requestCount(b), 1);
    ASSERT_TRUE(widgetkit::WidgetCenter::reloadTimelines("test.b"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return h->requestCount(b) == 2 && !h->isPending(b); }, 10000));
}

// What comes while the host is still starting (the application's reload
// after its sync at login, a new system zone) reaches a widget whose first
// answer has not come yet: it is asked again once that answer is in.
TEST_F(DesktopHostTest, WhatComesAsTheHostStartsReachesWidgetsStillAnswering) {
    ZoneLink zone("/usr/share/zoneinfo/Asia/Tokyo");
    ASSERT_EQ(time::currentZone(), "Asia/Tokyo"); // the zone the first answers are made in
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a reload request", [] { ASSERT_TRUE(widgetkit::WidgetCenter::reloadTimelines("test.slow")); }},
        {"a new system zone", [&] { zone.relink("/usr/share/zoneinfo/Asia/Kolkata"); }},
    };
    for (const auto& [what, happen] : cases) {
        SCOPED_TRACE(what);
        Gate gate; // the provider answers once the thing has happened
        testWidgets.erase("test.slow");
        testWidgets.emplace("test.slow", numberedWidget("test.slow", {kNow}, widgetkit::TimelineReloadPolicy::never(),
                                                        noParameters(), &gate));
        host::Placement placed;
        placed.id = host::newPlacementId();
        placed.kind = "test.slow";
        ASSERT_FALSE(host::PlacementStore(config.path() / "placements.json").save({placed}));

        // The program takes its name on the session bus before it starts the host.
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
        auto h = makeHost();
        struct Opener {
            Gate& gate;
            ~Opener() { gate.open(); } // before the host waits for its providers
        } opener{gate};
        happen();
        QTest::qWait(100); // time for a reload request to reach the host
        EXPECT_EQ(h->requestCount(placed.id), 1);
        EXPECT_TRUE(h->isPending(placed.id)) << "no first answer yet";
        gate.open();
        EXPECT_TRUE(QTest::qWaitFor([&] { return h->requestCount(placed.id) == 2 && !h->isPending(placed.id); }, 10000))
            << "asked again once the first answer is in";
    }
}

TEST_F(DesktopHostTest, OnlyWidgetsThatCountTimeAreRepaintedEverySecond) {
    ExtrasStore::updateStopwatch([](StopwatchState s) {
        s.startDate = kNow - 95;
        return s;
    });
    ExtrasStore::updateFocus([](FocusSession s) {
        s.endDate = kNow + 600;
        return s;
    });
    auto h = makeHost();
    const std::vector<std::pair<std::string, bool>> expected{
        {place(*h, "plyx.stopwatch", {40, 40}), true},
        {place(*h, "plyx.focus.timer", {240, 40}), true},
        {place(*h, "plyx.clock.analogClassic", {440, 40}), false},
        {place(*h, "plyx.clock.world", {40, 240}), false},
        {place(*h, "plyx.clock.dual", {440, 240}), false},
    };
    for (const auto& [id, live] : expected) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return h->shownEntryDate(id).has_value(); }, 10000));
        EXPECT_EQ(h->isLive(id), live) << h->window(id)->windowTitle().toStdString();
    }
    // A stopped stopwatch no longer counts time once it shows so.
    ExtrasStore::updateStopwatch([](StopwatchState s) {
        s.startDate.reset();
        return s;
    });
    h->reload(std::string("plyx.stopwatch"));
    const auto& stopwatch = expected[0].first;
    ASSERT_TRUE(QTest::qWaitFor([&] { return h->requestCount(stopwatch) == 2 && !h->isPending(stopwatch); }, 10000));
    EXPECT_FALSE(h->isLive(stopwatch));
    EXPECT_TRUE(h->isLive(expected[1].first));
}

TEST_F(DesktopHostTest, TheEditDialogsDoneSavesAndReloadsAndCancelChangesNothing) {
    auto h = makeHost();
    const auto id = place(*h, "plyx.system.storage", {40, 40});
    ASSERT_TRUE(QTest::qWaitFor([&] { return h->shownEntryDate(id).has_value(); }, 10000));
    auto stored = [&] { return host::PlacementStore(config.path() / "placements.json").load().at(0).configuration; };

    auto* dialog = openEditDialog(*h, id);
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QComboBox*>()->setCurrentIndex(dialog->findChild<QComboBox*>()->findData("glass"));
    dialog->reject();
    EXPECT_EQ(stored(), plyx::coding::Json::object());
    EXPECT_EQ(h->requestCount(id), 1);

    dialog = openEditDialog(*h, id);
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QComboBox*>()->setCurrentIndex(dialog->findChild<QComboBox*>()->findData("glass"));
    dialog->accept();
    EXPECT_EQ(stored()["surface"], "glass");
    EXPECT_EQ(h->requestCount(id), 2) << "asked again with the new configuration";

    // Values that do not fit the intent change nothing.
    std::string error;
    EXPECT_FALSE(test::configureNow(*h, id, {{"surface", "Glass"}}, &error));
    EXPECT_NE(error.find("surface"), std::string::npos) << error;
    EXPECT_EQ(stored()["surface"], "glass");
}

// A full disk under a running host: a placing, a removal and a new
// configuration each fail naming the file, and neither the file nor the
// desktop changes, so what is shown is what the next start shows.
TEST_F(DesktopHostTest, ChangesTheDiskRefusesFailNamingTheFileAndChangeNothing) {
    auto h = makeHost();
    const auto id = place(*h, "plyx.system.storage", {40, 40});
    const auto file = config.path() / "placements.json";
    const std::string before = test::readFile(file);
    const std::pair<const char*, std::function<std::string()>> changes[] = {
        {"add", [&] {
             std::string error;
             EXPECT_FALSE(test::placeNow(*h, "plyx.system.monitor", QPoint(300, 40), &error));
             return error;
         }},
        {"remove", [&] {
             std::string error;
             EXPECT_FALSE(test::removeNow(*h, id, &error));
             return error;
         }},
        {"configure", [&] {
             std::string error;
             EXPECT_FALSE(test::configureNow(*h, id, {{"surface", "glass"}}, &error));
             return error;
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        std::string error;
        {
            test::ScopedFileSizeLimit full(16);
            error = change();
        }
        EXPECT_NE(error.find(file.string() + ": "), std::string::npos) << error;
        EXPECT_EQ(test::readFile(file), before);
        ASSERT_EQ(h->placements().size(), 1u);
        EXPECT_EQ(h->placements()[0].configuration, plyx::coding::Json::object());
        EXPECT_NE(h->window(id), nullptr);
    }
}

TEST_F(DesktopHostTest, ANewSystemZoneAsksEveryWidgetAgainAndClocksDrawIt) {
    ZoneLink zone("/usr/share/zoneinfo/Asia/Tokyo");
    auto h = makeHost();
    const auto clockId = place(*h, "plyx.clock.stacked", {40, 40});  // no city: the system zone
    ASSERT_TRUE(QTest::qWaitFor([&] { return h->shownEntryDate(clockId).has_value(); }, 10000));
    auto drawn = [&] {
        auto* w = h->window(clockId);
        return ui::dump(w->view(), {double(w->width()), double(w->height())}, w->environment());
    };
    EXPECT_NE(drawn().find("GMT+9"), std::string::npos) << drawn();
    const int before = h->requestCount(clockId);

    zone.relink("/usr/share/zoneinfo/Asia/Kolkata");
    ASSERT_TRUE(QTest::qWaitFor([&] { return h->requestCount(clockId) > before && !h->isPending(clockId); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawn().find("GMT+5:30") != std::string::npos; }, 10000)) << drawn();
    // 19:00 UTC is half past midnight there.
    EXPECT_NE(drawn().find("\"30\""), std::string::npos) << drawn();
    EXPECT_EQ(drawn().find("GMT+9"), std::string::npos);
}

// Widget windows take no focus, but a window manager may still make one the
// active window (a pager's request, a manager that ignores the hints); the
// desktop then reports the host's own window class, whatever the program
// file is called, which is how screen time leaves the host out.
TEST_F(DesktopHostTest, AnActiveWidgetWindowReportsTheHostsWindowClass) {
    testWidgets.emplace("test.front", numberedWidget("test.front", {kNow}, widgetkit::TimelineReloadPolicy::never()));
    auto h = makeHost();
    const std::string id = place(*h, "test.front", QPoint(60, 60));
    ASSERT_TRUE(painted(*h, id));
    auto* x = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x, nullptr);
    xcb_connection_t* c = x->connection();
    const char* name = "_NET_ACTIVE_WINDOW";
    xcb_intern_atom_reply_t* active = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    ASSERT_NE(active, nullptr);
    const auto window = xcb_window_t(h->window(id)->winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, active->atom, XCB_ATOM_WINDOW, 32, 1, &window);
    free(active);
    xcb_flush(c);
    QApplication::sync();

    const auto desktop = desktop::sessionDesktop();
    const auto front = desktop->frontmostApplication();
    ASSERT_TRUE(front);
    EXPECT_EQ(front->windowClass, AppIdentity::kHostWindowClass);
}

// Every widget window, the first and those after it, asks the window manager
// to keep it below other windows, on every workspace, out of the task bar and pager.
TEST_F(DesktopHostTest, EveryWidgetWindowSitsBelowOnEveryWorkspaceOutOfTaskBarAndPager) {
    testWidgets.emplace("test.a", numberedWidget("test.a", {kNow}, widgetkit::TimelineReloadPolicy::never()));
    testWidgets.emplace("test.b", numberedWidget("test.b", {kNow}, widgetkit::TimelineReloadPolicy::never()));
    auto h = makeHost();
    const std::string first = place(*h, "test.a", QPoint(40, 40));
    ASSERT_TRUE(painted(*h, first));
    const std::string second = place(*h, "test.b", QPoint(300, 40));
    ASSERT_TRUE(painted(*h, second));

    xcb_connection_t* c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    auto atom = [&](const char* name) {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        return a;
    };
    auto values = [&](xcb_window_t w, const char* property, xcb_atom_t type) {
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(c, xcb_get_property(c, 0, w, atom(property), type, 0, 64), nullptr);
        std::vector<std::uint32_t> out;
        if (r && r->format == 32) {
            const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(r));
            out.assign(v, v + xcb_get_property_value_length(r) / 4);
        }
        free(r);
        return out;
    };
    for (const std::string& id : {first, second}) {
        const auto w = xcb_window_t(h->window(id)->winId());
        const auto states = values(w, "_NET_WM_STATE", XCB_ATOM_ATOM);
        for (const char* wanted :
             {"_NET_WM_STATE_BELOW", "_NET_WM_STATE_STICKY", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
            const xcb_atom_t a = atom(wanted);
            ASSERT_NE(a, xcb_atom_t(XCB_ATOM_NONE)) << wanted;
            EXPECT_NE(std::find(states.begin(), states.end(), a), states.end()) << id << " lacks " << wanted;
        }
        EXPECT_EQ(values(w, "_NET_WM_DESKTOP", XCB_ATOM_CARDINAL), std::vector<std::uint32_t>{0xFFFFFFFFu}) << id;
    }
}

TEST_F(DesktopHostTest, DoneRefusesAValueItsParameterCannotMeanAndSaysWhy) {
    static const intents::IntentDescriptor labelled = [] {
        intents::ParameterDescriptor p;
        p.key = "label";
        p.title = "Label";
        p.kind = intents::ParameterKind::string;
        p.defaultValue = "a";
        p.needs = [](const intents::Json& v) -> std::optional<std::string> {
            if (v.get<std::string>().size() <= 5) return std::nullopt;
            return std::string("at most five letters");
        };
        return intents::IntentDescriptor{"LabelIntent", "Label", {p}};
    }();
    testWidgets.emplace("test.label", numberedWidget("test.label", {kNow}, widgetkit::TimelineReloadPolicy::never(),
                                                     labelled));
    auto h = makeHost();
    const auto id = place(*h, "test.label", {40, 40});
    ASSERT_TRUE(painted(*h, id));
    auto* dialog = openEditDialog(*h, id);
    ASSERT_NE(dialog, nullptr);
    QPushButton* done = nullptr;
    for (auto* b : dialog->findChildren<QPushButton*>())
        if (b->text() == "Done") done = b;
    ASSERT_NE(done, nullptr);
    auto* field = dialog->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    auto stored = [&] { return host::PlacementStore(config.path() / "placements.json").load().at(0).configuration; };

    field->setText("far too long");
    done->click();
    EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
    auto* problem = dialog->findChild<QLabel*>("problem");
    ASSERT_NE(problem, nullptr);
    EXPECT_TRUE(problem->isVisible());
    EXPECT_EQ(problem->text().toStdString(),
              "parameter \"label\" of LabelIntent needs at most five letters, got \"far too long\"");
    EXPECT_EQ(stored(), plyx::coding::Json::object());

    field->setText("short");
    done->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(stored()["label"], "short");
    // The same check holds for values set without the dialog.
    std::string error;
    EXPECT_FALSE(test::configureNow(*h, id, {{"label", "longer still"}}, &error));
    EXPECT_NE(error.find("at most five letters"), std::string::npos) << error;
    EXPECT_EQ(stored()["label"], "short");
}

// A world clock stored with a city whose zone this system no longer knows
// (renamed by the zone data, or brought from another machine) keeps it, and
// its edit dialog still takes a new background.
TEST_F(DesktopHostTest, AStoredCityThatNamesNoZoneBlocksNoChangeToTheBackground) {
    const host::PlacementStore file(config.path() / "placements.json");
    const std::string id = storeWorldClock({{"city1", "Asia/Tokyo"}, {"city2", "Asia/Old_Name"}});
    const auto [h, dialog] = hostEditing(id);
    ASSERT_NE(dialog, nullptr);
    for (const char* key : {"city1", "city2", "city3"})
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->isSearching(key); }, 10000));
    QComboBox* surface = backgroundBox(*dialog);
    ASSERT_NE(surface, nullptr);
    surface->setCurrentIndex(surface->findData("glass"));
    for (auto* b : dialog->findChildren<QPushButton*>())
        if (b->text() == "Done") b->click();
    EXPECT_FALSE(dialog->isVisible()) << dialog->findChild<QLabel*>("problem")->text().toStdString();
    EXPECT_EQ(file.load().at(0).configuration,
              (plyx::coding::Json{{"city1", "Asia/Tokyo"}, {"city2", "Asia/Old_Name"}, {"surface", "glass"}}));
    EXPECT_EQ(h->requestCount(id), 2) << "asked again with the new background";

    // A city given in its place is still held to naming a zone.
    std::string error;
    EXPECT_FALSE(test::configureNow(*h, id, {{"city1", "Asia/Tokyo"}, {"city2", "Asia/Other_Old_Name"}}, &error));
    EXPECT_NE(error.find("city2"), std::string::npos) << error;
    EXPECT_EQ(file.load().at(0).configuration["surface"], "glass");
}

// A desktop widget has the outline the application's cards draw, its corners
// see-through; and new widgets go where no other is.
TEST_F(DesktopHostTest, WidgetsAreCutToTheirOutlineAndNewOnesGoWhereNoneIs) {
    auto h = makeHost();
    std::vector<std::string> ids;
    for (int i = 0; i < 3; ++i) {
        std::string error;
        const auto id = test::placeNow(*h, "plyx.system.storage", std::nullopt, &error);
        ASSERT_TRUE(id) << error;
        ids.push_back(*id);
    }
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (size_t i = 0; i < ids.size(); ++i) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return h->shownEntryDate(ids[i]).has_value(); }, 10000));
        const QRect r = h->window(ids[i])->geometry();
        EXPECT_TRUE(area.contains(r)) << i;
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(r.intersects(h->window(ids[j])->geometry())) << j << " and " << i;
    }

    const QImage image = h->window(ids[0])->grab().toImage();
    ASSERT_FALSE(image.isNull());
    const int right = image.width() - 1, bottom = image.height() - 1;
    for (const QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
        EXPECT_EQ(qAlpha(image.pixel(corner)), 0) << corner.x() << "," << corner.y();
    EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
    // The sides' middles are inside the outline.
    EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, 1)), 255);
}

// Another program changes the file beside a running host (the command line
// that cannot reach it over the bus, an editor): the host shows each change,
// and its own next save keeps them all.
TEST_F(DesktopHostTest, AFolderThatWentAwayAndCameBackIsFollowedAgain) {
    auto h = makeHost();
    const auto kept = place(*h, "plyx.system.storage", {40, 40});
    ASSERT_TRUE(QTest::qWaitFor([&] { return h->shownEntryDate(kept).has_value(); }, 10000));

    // Removed and made anew (a rename away and back would keep the folder,
    // and its watch, as it was).
    const auto folder = config.path();
    const std::string saved = test::readFile(folder / "placements.json");
    const test::LogCapture log;
    std::filesystem::remove_all(folder);
    test::writeFile(folder, "not a folder");
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains("placements not read again"); }, 10000))
        << "the host read the file in the folder's place";
    EXPECT_NE(h->window(kept), nullptr) << "a folder that does not read takes nothing away";

    std::filesystem::remove(folder);
    std::filesystem::create_directory(folder);
    test::writeFile(folder / "placements.json", saved);
    host::Placement added;
    added.id = host::newPlacementId();
    added.kind = "plyx.system.storage";
    added.x = 600;
    added.y = 40;
    const host::PlacementStore beside(folder / "placements.json");
    ASSERT_FALSE(beside.update([&](std::vector<host::Placement>& list) -> std::optional<std::string> {
        list.push_back(added);
        return std::nullopt;
    }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return h->window(added.id) != nullptr; }, 10000))
        << "a change made in the folder once it is back is shown";
    EXPECT_NE(h->window(kept), nullptr);
}

TEST_F(DesktopHostTest, ChangesMadeToTheFileBesideTheHostAreShownAndKeptByItsNextSave) {
    testWidgets.emplace("test.a", numberedWidget("test.a", {kNow}, widgetkit::TimelineReloadPolicy::never()));
    auto h = makeHost();
    const auto kept = place(*h, "plyx.system.storage", {40, 40});
    const auto gone = place(*h, "test.a", {300, 40});
    ASSERT_TRUE(QTest::qWaitFor([&] { return h->shownEntryDate(kept).has_value(); }, 10000));
    ASSERT_TRUE(painted(*h, gone));
    const int asked = h->requestCount(kept);

    const host::PlacementStore beside(config.path() / "placements.json");
    host::Placement added;
    added.id = host::newPlacementId();
    added.kind = "test.a";
    added.x = 600;
    added.y = 40;
    ASSERT_FALSE(beside.update([&](std::vector<host::Placement>& list) -> std::optional<std::string> {
        std::erase_if(list, [&](const host::Placement& p) { return p.id == gone; });
        auto* k = host::findPlacement(list, kept);
        k->x = 40;
        k->y = 300;
        k->configuration = {{"surface", "glass"}};
        list.push_back(added);
        return std::nullopt;
    }));

    ASSERT_TRUE(QTest::qWaitFor([&] { return h->window(added.id) && !h->window(gone); }, 10000))
        << "the new widget is shown and the removed one goes";
    EXPECT_TRUE(painted(*h, added.id));
    EXPECT_TRUE(QTest::qWaitFor([&] { return host::reportedPosition(*h->window(kept)) == QPoint(40, 300); }, 10000))
        << "the moved one moves";
    EXPECT_TRUE(QTest::qWaitFor([&] { return h->requestCount(kept) > asked; }, 10000))
        << "the reconfigured one is asked again";
    ASSERT_NE(h->window(kept), nullptr);
    EXPECT_EQ(h->placements().size(), 2u);

    // The host's own save changes the file as it is, not as the host last wrote it.
    const auto next = place(*h, "test.a", {600, 300});
    const auto saved = beside.load();
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0].id, kept);
    EXPECT_EQ(QPoint(saved[0].x, saved[0].y), QPoint(40, 300));
    EXPECT_EQ(saved[0].configuration, (plyx::coding::Json{{"surface", "glass"}}));
    EXPECT_EQ(saved[1].id, added.id);
    EXPECT_EQ(saved[2].id, next);

    // One placed beside it a moment ago, not yet read again, is removed too.
    host::Placement brief = added;
    brief.id = host::newPlacementId();
    ASSERT_FALSE(beside.update([&](std::vector<host::Placement>& list) -> std::optional<std::string> {
        list.push_back(brief);
        return std::nullopt;
    }));
    EXPECT_TRUE(test::removeNow(*h, brief.id));
    EXPECT_EQ(beside.load().size(), 3u);
    EXPECT_FALSE(test::removeNow(*h, brief.id)) << "gone already";
}

// A file damaged beside a running host (an editor midway through writing
// it, a slip of the hand) takes no widget off the desktop: the host keeps
// what it shows and leaves the file; its next save keeps the damaged file
// aside and writes what it shows with the change.
TEST_F(DesktopHostTest, AFileDamagedBesideTheHostTakesNoWidgetAway) {
    testWidgets.emplace("test.a", numberedWidget("test.a", {kNow}, widgetkit::TimelineReloadPolicy::never()));
    auto h = makeHost();
    const auto a = place(*h, "test.a", {40, 40});
    const auto b = place(*h, "test.a", {300, 40});
    ASSERT_TRUE(painted(*h, a));
    ASSERT_TRUE(painted(*h, b));

    std::optional<test::LogCapture> log(std::in_place);
    const auto file = config.path() / "placements.json";
    const std::string damaged = "{\"placements\": [{\"id\": \"";
    test::writeFile(file, damaged);
    const bool heard = QTest::qWaitFor([&] { return log->contains("placements not read again"); }, 10000);
    log.reset();
    ASSERT_TRUE(heard) << "the host read the damaged file";
    EXPECT_TRUE(h->window(a) && h->window(b)) << "both widgets stay";
    EXPECT_EQ(test::readFile(file), damaged) << "the file is left for whoever is writing it";

    const auto c = place(*h, "test.a", {600, 40});
    const auto saved = host::PlacementStore(file).load();
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0].id, a);
    EXPECT_EQ(saved[1].id, b);
    EXPECT_EQ(saved[2].id, c);
    EXPECT_TRUE(h->window(a) && h->window(b) && h->window(c));
    bool keptAside = false;
    for (const auto& e : std::filesystem::directory_iterator(config.path()))
        keptAside |= e.path().filename().string().starts_with("placements.json.unreadable-") &&
                     test::readFile(e.path()) == damaged;
    EXPECT_TRUE(keptAside) << "the damaged file is kept";
}

// Another program holds the file's lock while the host places a widget:
// the host goes on meanwhile, and the widget is placed once the lock is let
// go, or, past the deadline, nothing is placed and the caller hears why.
TEST_F(DesktopHostTest, AnAddWaitingForAnotherProgramsLockLetsTheHostGoOn) {
    testWidgets.emplace("test.a", numberedWidget("test.a", {kNow}, widgetkit::TimelineReloadPolicy::never()));
    auto h = makeHost();
    const auto first = place(*h, "test.a", {40, 40});
    ASSERT_TRUE(painted(*h, first));
    const auto file = config.path() / "placements.json";
    using Ended = std::optional<std::pair<std::optional<std::string>, std::string>>;
    auto addHeld = [&](host::DesktopHost::Deadline giveUpAt) {
        auto ended = std::make_shared<Ended>();
        h->add("test.a", "", QPoint(300, 40),
               [ended](const std::optional<std::string>& id, const std::string& problem) {
                   *ended = std::pair(id, problem);
               },
               giveUpAt);
        return ended;
    };

    auto held = FileLock::acquire(file, std::chrono::milliseconds(0));
    ASSERT_TRUE(held);
    const auto waiting = addHeld(host::PlacedWidgets::Clock::now() + std::chrono::hours(1));
    EXPECT_FALSE(waiting->has_value()) << "the add waits for the lock away from the main thread";
    const int before = h->requestCount(first);
    h->reload(std::string("test.a"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return h->requestCount(first) > before && !h->isPending(first); }, 10000))
        << "meanwhile the host answers and draws";
    EXPECT_FALSE(waiting->has_value());
    held.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return waiting->has_value(); }, 20000));
    ASSERT_TRUE((*waiting)->first) << (*waiting)->second;
    const std::string placed = *(*waiting)->first;
    EXPECT_NE(h->window(placed), nullptr);
    EXPECT_EQ(host::PlacementStore(file).load().size(), 2u);

    // Its deadline gone by while the lock is held: nothing is placed, even
    // once the lock is let go.
    held = FileLock::acquire(file, std::chrono::milliseconds(0));
    ASSERT_TRUE(held);
    const auto late = addHeld(host::PlacedWidgets::Clock::now());
    ASSERT_TRUE(QTest::qWaitFor([&] { return late->has_value(); }, 20000));
    held.reset();
    EXPECT_FALSE((*late)->first);
    EXPECT_NE((*late)->second.find("placements.json is held by another program"), std::string::npos)
        << (*late)->second;
    const auto after = place(*h, "test.a", {600, 40}); // a change after it, which it would precede
    const auto saved = host::PlacementStore(file).load();
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[2].id, after);
    EXPECT_EQ(h->placements().size(), 3u);
}

// A widget the user holds mid-drag stays in hand while the placements change
// around it (another program moves another widget in the file, a widget is
// added), and where it is let go is stored with those changes kept.
TEST_F(DesktopHostTest, AWidgetHeldMidDragStaysInHandThroughOtherChangesAndIsStoredWhereLetGo) {
    testWidgets.emplace("test.link", numberedWidget("test.link", {kNow}, widgetkit::TimelineReloadPolicy::never()));
    auto h = makeHost();
    const auto held = place(*h, "test.link", {400, 40});
    const auto other = place(*h, "test.link", {40, 40});
    ASSERT_TRUE(painted(*h, held));
    ASSERT_TRUE(painted(*h, other));
    auto* window = h->window(held);
    const QPoint inHand(450, 240);
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(window, QPoint(60, 210));
    ASSERT_TRUE(QTest::qWaitFor([&] { return host::reportedPosition(*window) == inHand; }, 10000));

    const host::PlacementStore beside(config.path() / "placements.json");
    ASSERT_FALSE(beside.update([&](std::vector<host::Placement>& list) -> std::optional<std::string> {
        host::findPlacement(list, other)->y = 400;
        return std::nullopt;
    }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return host::reportedPosition(*h->window(other)) == QPoint(40, 400); }, 10000));
    const auto added = place(*h, "test.link", {800, 40});
    QApplication::processEvents();
    EXPECT_EQ(host::reportedPosition(*window), inHand) << "the held widget left the pointer";

    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(60, 210));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isSettling(); }, 10000));
    std::map<std::string, QPoint> stored;
    for (const auto& p : beside.load()) stored[p.id] = QPoint(p.x, p.y);
    EXPECT_EQ(stored, (std::map<std::string, QPoint>{{held, inHand}, {other, {40, 400}}, {added, {800, 40}}}));
    EXPECT_EQ(host::reportedPosition(*window), inHand);
}

// The right button pressed while the left one holds a widget, moved or not
// (its menu takes the pointer, so the left release never comes here): the
// hold ends there. Where a drag left the widget is stored, the widget
// follows its place in the file again, and the late left release is no click.
TEST_F(DesktopHostTest, AHoldEndedByARightPressStoresTheDragAndFollowsTheFileAgain) {
    testWidgets.emplace("test.link", numberedWidget("test.link", {kNow}, widgetkit::TimelineReloadPolicy::never()));
    auto h = makeHost();
    const host::PlacementStore beside(config.path() / "placements.json");
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "moved" : "held still");
        const auto id = place(*h, "test.link", {400, 40});
        ASSERT_TRUE(painted(*h, id));
        auto* window = h->window(id);
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(10, 10));
        const QPoint left = moved ? QPoint(450, 60) : QPoint(400, 40);
        if (moved) QTest::mouseMove(window, QPoint(60, 30));
        ASSERT_TRUE(QTest::qWaitFor([&] { return host::reportedPosition(*window) == left; }, 10000));
        QTest::mousePress(window, Qt::RightButton, {}, QPoint(60, 30));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isHeld(); }, 10000)) << "still held";
        const auto* stored = h->placements().empty() ? nullptr : &h->placements().back();
        ASSERT_TRUE(stored && stored->id == id);
        EXPECT_EQ(QPoint(stored->x, stored->y), left) << "where it was left is stored";

        ASSERT_FALSE(beside.update([&](std::vector<host::Placement>& list) -> std::optional<std::string> {
            host::findPlacement(list, id)->y = 400;
            return std::nullopt;
        }));
        EXPECT_TRUE(QTest::qWaitFor([&] { return host::reportedPosition(*window) == QPoint(left.x(), 400); }, 10000))
            << "another program's move is shown";
        QTest::mouseRelease(window, Qt::RightButton, {}, QPoint(60, 30));
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(60, 30));
        EXPECT_TRUE(opened.empty()) << "the late release is no click";
        EXPECT_EQ(host::reportedPosition(*window), QPoint(left.x(), 400));
        EXPECT_TRUE(test::removeNow(*h, id));
    }
}

// The edit dialog open while another program changes the same widget: "Done"
// writes what the user changed over the configuration as it is then, so the
// other program's changes to other settings (one added, one taken out) stay.
TEST_F(DesktopHostTest, DoneKeepsWhatAnotherProgramChangedWhileTheDialogWasOpen) {
    const std::string id = storeWorldClock({{"city1", "Asia/Tokyo"}, {"city3", "Europe/Paris"}});
    const auto [h, dialog] = hostEditing(id);
    ASSERT_NE(dialog, nullptr);
    changeAsAnotherProgram(id); // its background gives way to the user's own choice below
    ASSERT_TRUE(QTest::qWaitFor([&] { return h->placements().at(0).configuration.contains("city2"); }, 10000));
    QComboBox* surface = backgroundBox(*dialog);
    ASSERT_NE(surface, nullptr);
    surface->setCurrentIndex(surface->findData("glass"));
    dialog->accept();
    EXPECT_TRUE(QTest::qWaitFor([&] { return storedSettings()["surface"] == "glass"; }, 10000));
    EXPECT_EQ(storedSettings(), (std::map<std::string, plyx::coding::Json>{
                                    {"city1", "Asia/Tokyo"}, {"city2", "Europe/London"}, {"surface", "glass"}}));
}

// Another program changes other settings of the widget a moment before the
// user presses "Done" on City 1, well before the host reads the file again:
// the user's change goes onto the configuration as the file holds it then.
TEST_F(DesktopHostTest, DoneKeepsAnotherProgramsChangeMadeJustBeforeIt) {
    const std::string id = storeWorldClock({{"city1", "Asia/Tokyo"}, {"city3", "Europe/Paris"}});
    const auto [h, dialog] = hostEditing(id);
    ASSERT_NE(dialog, nullptr);
    dialog->search("city1", "Auckland");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->isSearching("city1"); }, 10000));
    QComboBox* city1 = nullptr;
    for (auto* box : dialog->findChildren<QComboBox*>())
        if (!city1 && box->findText("Auckland") >= 0) city1 = box;
    ASSERT_NE(city1, nullptr);
    city1->setCurrentIndex(city1->findText("Auckland"));
    QPushButton* done = nullptr;
    for (auto* button : dialog->findChildren<QPushButton*>())
        if (button->text() == "Done") done = button;
    ASSERT_NE(done, nullptr);

    changeAsAnotherProgram(id);
    QTest::mouseClick(done, Qt::LeftButton);
    const std::map<std::string, plyx::coding::Json> wanted{
        {"city1", "Pacific/Auckland"}, {"city2", "Europe/London"}, {"surface", "accent"}};
    EXPECT_TRUE(QTest::qWaitFor([&] { return storedSettings()["city1"] != "Asia/Tokyo"; }, 10000));
    EXPECT_EQ(storedSettings(), wanted);
    EXPECT_TRUE(QTest::qWaitFor([&] { return h->placements().at(0).configuration.size() == 3; }, 10000))
        << "the host shows what it wrote";
}

// The window asks the compositor to blur what lies behind it exactly while
// the widget shows glass: its own background, or the application's theme
// when it follows that, changed while the host runs in the file, through
// the host, or in the theme (whose change comes with a reload of every
// widget).
TEST_F(DesktopHostTest, TheBlurBehindAWindowFollowsTheBackgroundItShows) {
    auto h = makeHost();
    const auto id = place(*h, "plyx.system.storage", {40, 40});
    ASSERT_TRUE(QTest::qWaitFor([&] { return h->shownEntryDate(id).has_value(); }, 10000));
    xcb_connection_t* c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const char* name = "_KDE_NET_WM_BLUR_BEHIND_REGION";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    ASSERT_NE(atom, nullptr);
    const xcb_atom_t region = atom->atom;
    free(atom);
    auto blurAsked = [&] {
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            c, xcb_get_property(c, 0, xcb_window_t(h->window(id)->winId()), region, XCB_ATOM_CARDINAL, 0, 64), nullptr);
        const bool set = r && r->type == XCB_ATOM_CARDINAL;
        free(r);
        return set;
    };
    const host::PlacementStore beside(config.path() / "placements.json");
    auto inFile = [&](const char* surface) {
        ASSERT_FALSE(beside.update([&](std::vector<host::Placement>& list) -> std::optional<std::string> {
            host::findPlacement(list, id)->configuration = {{"surface", surface}};
            return std::nullopt;
        }));
    };
    auto throughHost = [&](const char* surface) { ASSERT_TRUE(test::configureNow(*h, id, {{"surface", surface}})); };
    auto theme = [&](ThemeSettings::SurfaceStyle style) {
        ThemeSettings t = ThemeStore::current();
        t.surface = style;
        ThemeStore::save(t);
        ASSERT_TRUE(widgetkit::WidgetCenter::reloadAllTimelines());
    };
    ASSERT_EQ(ThemeStore::current().surface, ThemeSettings::SurfaceStyle::solid);
    EXPECT_FALSE(blurAsked()) << "following a solid theme";
    // Each step turns the blur on or off.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"glass in the file", [&] { inFile("glass"); }},
        {"solid in the file", [&] { inFile("solid"); }},
        {"glass through the host", [&] { throughHost("glass"); }},
        {"following the solid theme", [&] { throughHost("followApp"); }},
        {"the theme turned glass", [&] { theme(ThemeSettings::SurfaceStyle::glass); }},
        {"its own accent over the glass theme", [&] { throughHost("accent"); }},
        {"following the glass theme again", [&] { inFile("followApp"); }},
        {"the theme turned solid", [&] { theme(ThemeSettings::SurfaceStyle::solid); }},
    };
    bool blur = false;
    for (const auto& [what, change] : steps) {
        SCOPED_TRACE(what);
        blur = !blur;
        change();
        EXPECT_TRUE(QTest::qWaitFor([&] { return blurAsked() == blur; }, 10000));
    }
}

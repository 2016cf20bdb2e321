#pragma once
// The desktop mode: one window per placed widget, each kept on its timeline.
// Providers run on worker threads; the main thread shows the entry whose date
// has come, switches entries at their dates, asks again as the reload policy
// says, obeys reload requests (one kind or all), repaints views that count
// time once a second, and runs a tapped button's intent or opens a link.
// What is placed is PlacedWidgets' to keep: windows come, go, move and take
// new configurations as its list changes, whoever changed the file.
#include "platform/widgetkit/WidgetCenter.h"
#include "platform/widgetkit/WidgetHost.h"
#include "widgets/host/PlacedWidgets.h"
#include "widgets/host/WidgetWindow.h"

#include <QObject>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace plyx::time {
class ZoneWatcher;
}

namespace plyx {
class WorkerPool;
}

namespace plyx::host {

class ScreenWatcher;
class PlacementProblems;

class DesktopHost : public QObject {
    Q_OBJECT
public:
    /// The declaration of a kind of widget, or null; what it finds outlives the host.
    using Finder = std::function<const widgetkit::WidgetConfiguration*(const std::string& kind)>;
    using UrlOpener = std::function<void(const QUrl&)>;

    /// The widgets of the extension's bundle.
    static Finder bundleFinder();
    /// Opens a widget's link: the application's links go to the application
    /// installed with this host, the rest (and all when it is missing) to the
    /// desktop's handler.
    static void openWidgetLink(const QUrl& url);

    explicit DesktopHost(PlacementStore store, Finder find = bundleFinder(), UrlOpener open = openWidgetLink,
                         QObject* parent = nullptr);
    ~DesktopHost() override;

    /// Reads the placements and shows a window for each. Reload requests are
    /// heard from the start when the session bus is reached already (the
    /// program takes its name there first); system zone changes, and reload
    /// requests otherwise, once every provider has answered, or at once when
    /// nothing is placed. Each asks every widget for a new timeline; a zone
    /// changed before then is caught up. A placement of an unknown kind is
    /// kept but not shown.
    void start();

    /// Called once a change has ended: nothing, or why nothing changed.
    using Done = PlacedWidgets::Done;
    using Added = PlacedWidgets::Added;
    using Deadline = PlacedWidgets::Clock::time_point;

    /// Places a widget: its id, or the problem (unknown kind, bad
    /// configuration, the file could not be written, or another program held
    /// it past `giveUpAt`, and then nothing is placed). Each of these changes
    /// the file as it is then (see PlacedWidgets), and reports on the main
    /// thread, before returning when nothing held the file.
    void add(const std::string& kind, const std::string& configJson, std::optional<QPoint> at, Added done,
             Deadline giveUpAt = PlacedWidgets::Clock::now() + PlacementStore::kLockWait);
    /// Removes a placed widget; `removed` says whether it was there and the
    /// file now lacks it. When the file could not be written the widget
    /// stays, and `problem` says why.
    void remove(const std::string& id, PlacedWidgets::Removed done = {},
                Deadline giveUpAt = PlacedWidgets::Clock::now() + PlacementStore::kLockWait);
    /// Opens the edit dialog of a placed widget; "Done" applies what it holds.
    void edit(const std::string& id);
    /// Gives a placed widget new configuration values: saved, then the widget
    /// is asked for a new timeline. Nothing changes when they don't fit
    /// (said before returning) or could not be saved; a value equal to the
    /// stored one is held to its kind only.
    void configure(const std::string& id, const intents::Json& values, Done done = {});
    /// New timelines for every widget of `kind`, or of all widgets (whose
    /// blur behind then follows the theme as it is now).
    void reload(const std::optional<std::string>& kind);
    /// Looks at the clock: entries whose date has come are shown, timelines
    /// whose reload is due are asked for. Timers call it; tests may too.
    void checkTime();

    const std::vector<Placement>& placements() const { return placed_.list(); }
    /// The window of a shown placement, or null.
    WidgetWindow* window(const std::string& id) const;
    /// How often the provider of `id` has been asked (tests).
    int requestCount(const std::string& id) const;
    /// The date of the entry `id` shows, if any.
    std::optional<Date> shownEntryDate(const std::string& id) const;
    /// Whether a provider request for `id` is running.
    bool isPending(const std::string& id) const;
    /// Whether `id` is being repainted every second.
    bool isLive(const std::string& id);

signals:
    /// A widget's window shows a new entry (or the same one, redrawn after a timeline).
    void shown(const QString& id);
    /// A tapped intent has finished.
    void performed(const QString& id);

private:
    struct Shown;
    void show(const Placement& p, PlacementProblems& problems);
    void request(Shown& s);
    /// A request's end: the answer, or why the provider gave none.
    struct Answer {
        std::string id;
        std::optional<widgetkit::ProviderAnswer> answer;
        std::string failure;
    };
    /// Called on a worker: queues the answer for the main thread.
    void deliver(Answer a);
    /// Takes in every answer that has come, and those that come meanwhile.
    void takeAnswers();
    void answered(Answer a);
    void display(Shown& s);
    /// Whether the shown view counts time, asking its window once per new view.
    bool knowLive(Shown& s);
    void schedule(Shown& s);
    void onTap(const std::string& id, const ui::Hit& hit);
    void repaintLive();
    /// Puts every window where its placement is shown on the screens now,
    /// but for those the user holds.
    void placeShown();
    /// Stores where a drag left a window.
    void storeMove(const std::string& id, QPoint at);
    /// Asks for the blur behind the window when the widget shows glass, and
    /// stops asking when it no longer does.
    void followSurface(Shown& s);
    /// Shows what the placements file brought: windows go, come, move and
    /// take new configurations.
    void follow(const PlacedWidgets::Changes& changes);
    /// Takes a placement's window away.
    void hide(const std::string& id);
    void reconfigureShown(const Placement& p, const coding::Json& before, PlacementProblems& problems);
    /// Starts hearing reload requests.
    void hearReloads();
    /// Starts following zone changes, catching up on one made since start,
    /// and hearing reload requests if not yet; once.
    void listen();

    PlacedWidgets placed_;
    Finder find_;
    UrlOpener open_;
    std::map<std::string, std::unique_ptr<Shown>> shown_;
    std::unique_ptr<widgetkit::WidgetReloadListener> listener_;
    std::unique_ptr<time::ZoneWatcher> zoneWatcher_;
    std::unique_ptr<ScreenWatcher> screens_;
    bool listenOnAnswer_ = false; // started, and follows no zone change until the first answers are in
    QTimer liveTimer_;
    // Answers wait here for the main thread, which takes in all that have
    // come at once: a window's first paint waits until then.
    std::mutex inboxMutex_;
    std::condition_variable inboxFilled_;
    std::chrono::steady_clock::time_point firstAnswersBy_; // the start's first answers are waited for until then
    std::vector<Answer> inbox_;
    std::unique_ptr<WorkerPool> workers_;
};

} // namespace plyx::host

#pragma once
// The placements a running host shows, kept equal to the file.
//
// Other programs change the file beside the host (the command line when it
// cannot reach the host over the bus, a user's editor, a restored backup):
// the host follows, reading the file again shortly after its folder changes,
// and says what changed. Each change of the host's own is made to the file as
// it is then, read and replaced under its lock, never by writing the host's
// list over it, so nothing another program wrote is lost.
//
// The lock is tried at once on the main thread; when another program holds
// it, the change waits for it on a worker, so the windows keep painting, and
// gives up at its deadline. Changes and readings run one at a time, in the
// order they were asked for.
#include "platform/intents/Intent.h"
#include "widgets/host/PlaceWidget.h"
#include "widgets/host/PlacementStore.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plyx {
class WorkerPool;
}

namespace plyx::host {

class PlacedWidgets : public QObject {
public:
    /// What a new list changes against the one before it.
    struct Changes {
        std::vector<std::string> removed;
        std::vector<Placement> added;
        /// Same id and kind, new configuration: the new placement and the
        /// configuration it had.
        std::vector<std::pair<Placement, coding::Json>> reconfigured;
        /// Any placement kept has a new position or screen.
        bool moved = false;
        bool empty() const { return removed.empty() && added.empty() && reconfigured.empty() && !moved; }
    };
    /// Edits the file's list, on the main thread or a worker; a problem
    /// leaves the file as it was, and the list as it was given.
    using Edit = std::function<std::optional<std::string>(std::vector<Placement>&)>;
    /// Called on the main thread once a change has ended: nothing, or why
    /// the file was not changed. It may be called before `change` returns.
    using Done = std::function<void(const std::optional<std::string>& problem)>;
    /// Called once an add has ended: the new id, or nothing and why.
    using Added = std::function<void(const std::optional<std::string>& id, const std::string& problem)>;
    /// Called once a removal has ended: whether the file now lacks the
    /// placement, and why not.
    using Removed = std::function<void(bool removed, const std::optional<std::string>& problem)>;
    using Clock = std::chrono::steady_clock;

    /// How long after its folder changes the file is read again: an editor
    /// writing it in steps is done by then.
    static constexpr std::chrono::milliseconds kSettle{150};

    PlacedWidgets(PlacementStore store, WidgetFinder find, QObject* parent = nullptr);
    ~PlacedWidgets() override;

    /// Reads the file, and from then on follows it, telling `changed` what
    /// each new reading or change brings.
    const std::vector<Placement>& start(std::function<void(const Changes&)> changed);

    const std::vector<Placement>& list() const { return placements_; }
    const Placement* find(const std::string& id) const;

    // The changes a host makes. Each reports on the main thread; given
    // values that do not fit are refused before returning. Those that wait
    // for the lock give up at `giveUpAt`, changing nothing.

    /// Places a widget (see placeWidget; `area` is where a new one without
    /// `at` goes).
    void add(const std::string& kind, const std::string& configJson, std::optional<QPoint> at, const QRect& area,
             Added done, Clock::time_point giveUpAt);
    /// Removes a placement; one gone from the file already counts as removed.
    void remove(const std::string& id, Removed done, Clock::time_point giveUpAt);
    /// Stores where a placement's window went; one gone from the file stays gone.
    void move(const std::string& id, QPoint at, Done done = {});
    /// Gives a placement new configuration values, held to its kind's
    /// parameters; a value equal to the stored one is held to its kind only.
    void configure(const std::string& id, const intents::Json& values, Done done);
    /// The settings an edit changed: each key's new value, or none when the
    /// edit took the setting out.
    using Settings = std::map<std::string, std::optional<intents::Json>>;
    /// Writes only `changed` over the placement's configuration as the file
    /// holds it then, so what another program changed meanwhile in other
    /// settings stays, however late it came; held to the kind's parameters
    /// as configure is.
    void configureChanged(const std::string& id, Settings changed, Done done);

    /// Runs `edit` on the file's list under the lock and writes the result;
    /// the host's list then is the file's. Gives up (placing nothing) when
    /// the lock is not had by `giveUpAt`.
    void change(Edit edit, Done done, Clock::time_point giveUpAt = Clock::now() + PlacementStore::kLockWait);
    /// Reads the file again (after the changes already asked for).
    void refresh();

private:
    struct Job {
        Edit edit; // none: a reading
        Done done;
        Clock::time_point giveUpAt;
    };
    struct Outcome {
        bool held = false; // the lock was held by another: try again on a worker
        std::optional<std::vector<Placement>> read; // the file's list after the job, when known and read
        std::optional<std::string> problem;
    };
    /// `shown` is what a change starts from when the file does not read.
    Outcome attempt(const Job& job, std::chrono::milliseconds wait, const std::vector<Placement>& shown);
    void pump();
    void finish(const Job& job, Outcome outcome);
    void adopt(std::vector<Placement> next);
    void watch();

    PlacementStore store_;
    WidgetFinder find_;
    std::vector<Placement> placements_;
    std::function<void(const Changes&)> changed_;
    std::deque<Job> queue_;
    bool waiting_ = false; // a job waits for the lock on the worker
    bool pumping_ = false;
    QFileSystemWatcher watcher_;
    QTimer settle_;
    std::unique_ptr<WorkerPool> worker_;
};

} // namespace plyx::host

#include "widgets/host/PlacedWidgets.h"

#include "platform/base/WorkerPool.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcPlacements)

namespace plyx::host {

PlacedWidgets::PlacedWidgets(PlacementStore store, WidgetFinder find, QObject* parent)
    : QObject(parent), store_(std::move(store)), find_(std::move(find)), worker_(std::make_unique<WorkerPool>(1)) {
    settle_.setSingleShot(true);
    settle_.setInterval(int(kSettle.count()));
    connect(&settle_, &QTimer::timeout, this, [this] { refresh(); });
    // Any change in the folder may be the file replaced (a rename over it,
    // which is how this host and the command line write it) or made anew; a
    // change of the file itself is an editor writing it in place. Several
    // come at once: one reading follows once they have settled.
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { settle_.start(); });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { settle_.start(); });
}

PlacedWidgets::~PlacedWidgets() {
    // A change waiting for the lock ends (at its deadline at the latest)
    // before what it reports to goes.
    worker_.reset();
}

const std::vector<Placement>& PlacedWidgets::start(std::function<void(const Changes&)> changed) {
    // Watched before the reading, so a change made meanwhile is read again.
    watch();
    placements_ = store_.load();
    changed_ = std::move(changed);
    watch(); // the file, when the reading made it
    return placements_;
}

const Placement* PlacedWidgets::find(const std::string& id) const {
    auto it = std::find_if(placements_.begin(), placements_.end(), [&](const Placement& p) { return p.id == id; });
    return it == placements_.end() ? nullptr : &*it;
}

void PlacedWidgets::watch() {
    // The folder is made now if missing, so a file another program makes
    // there later is seen too.
    const QString folder = QString::fromStdString(store_.file().parent_path().string());
    QDir().mkpath(folder);
    if (!watcher_.directories().contains(folder) && !watcher_.addPath(folder))
        qCWarning(lcPlacements).noquote() << "changes to" << folder << "made by other programs are not followed";
    // A file replaced by a rename is a new file: watched anew after each reading.
    const QString file = QString::fromStdString(store_.file().string());
    if (!watcher_.files().contains(file) && QFileInfo::exists(file)) watcher_.addPath(file);
}

void PlacedWidgets::change(Edit edit, Done done, Clock::time_point giveUpAt) {
    queue_.push_back({std::move(edit), std::move(done), giveUpAt});
    pump();
}

void PlacedWidgets::add(const std::string& kind, const std::string& configJson, std::optional<QPoint> at,
                        const QRect& area, Added done, Clock::time_point giveUpAt) {
    // What is given is checked at once, against the widgets shown; the
    // placement itself is made against the file's list, under its lock.
    std::string error;
    if (!placeWidget(find_, kind, configJson, at, area, placements_, &error)) return done(std::nullopt, error);
    auto id = std::make_shared<std::string>();
    change(
        [find = find_, kind, configJson, at, area, id](std::vector<Placement>& list) -> std::optional<std::string> {
            std::string problem;
            auto p = placeWidget(find, kind, configJson, at, area, list, &problem);
            if (!p) return problem;
            *id = p->id;
            list.push_back(std::move(*p));
            return std::nullopt;
        },
        [id, done](const std::optional<std::string>& problem) {
            if (problem) {
                qCWarning(lcPlacements).noquote() << "placement not added:" << QString::fromStdString(*problem);
                return done(std::nullopt, *problem); // names the file
            }
            done(*id, {});
        },
        giveUpAt);
}

void PlacedWidgets::remove(const std::string& id, Removed done, Clock::time_point giveUpAt) {
    // Looked for in the file, not in the list shown: one placed beside the
    // host a moment ago is there before the host has read it again.
    // The file first: a removal that could not be saved would come back at
    // the next start, so the widget stays and the caller hears why.
    // Whether the file was read (the lock was had), and held the placement.
    auto looked = std::make_shared<std::pair<bool, bool>>(false, false);
    change(
        [id, looked](std::vector<Placement>& list) -> std::optional<std::string> {
            *looked = {true, std::erase_if(list, [&](const Placement& p) { return p.id == id; }) > 0};
            if (!looked->second) return "no placed widget " + id;
            return std::nullopt;
        },
        [looked, done](const std::optional<std::string>& problem) {
            if (looked->first && !looked->second) {
                if (done) done(false, std::nullopt); // nothing to remove, nothing went wrong
                return;
            }
            if (problem) qCWarning(lcPlacements).noquote() << "placement not removed:" << QString::fromStdString(*problem);
            if (done) done(!problem, problem);
        },
        giveUpAt);
}

void PlacedWidgets::move(const std::string& id, QPoint at, Done done) {
    change(
        [id, at](std::vector<Placement>& list) -> std::optional<std::string> {
            if (auto* p = findPlacement(list, id)) {
                p->x = at.x();
                p->y = at.y();
            }
            return std::nullopt;
        },
        [done](const std::optional<std::string>& problem) {
            if (problem) qCWarning(lcPlacements).noquote() << "placements not saved:" << QString::fromStdString(*problem);
            if (done) done(problem);
        });
}

void PlacedWidgets::configure(const std::string& id, const intents::Json& values, Done done) {
    auto fail = [&](const std::string& problem) {
        if (done) done(problem);
    };
    const Placement* placed = find(id);
    const auto* widget = placed ? find_(placed->kind) : nullptr;
    if (!widget) return fail("no shown widget " + id);
    // The same check as a placement's given values pass, on what changes:
    // a stored value left as it was is kept.
    std::string error;
    if (!intents::Configuration::edited(widget->intent(), placed->configuration, values, &error)) return fail(error);
    change(
        [id, values](std::vector<Placement>& list) -> std::optional<std::string> {
            auto* p = findPlacement(list, id);
            if (!p) return "no placed widget " + id;
            p->configuration = values;
            return std::nullopt;
        },
        [done](const std::optional<std::string>& problem) {
            if (problem) qCWarning(lcPlacements).noquote() << "configuration not saved:" << QString::fromStdString(*problem);
            if (done) done(problem);
        });
}

void PlacedWidgets::configureChanged(const std::string& id, Settings changed, Done done) {
    if (!find(id)) {
        if (done) done("no shown widget " + id);
        return;
    }
    change(
        [id, changed = std::move(changed), find = find_](std::vector<Placement>& list) -> std::optional<std::string> {
            auto* p = findPlacement(list, id);
            if (!p) return "no placed widget " + id;
            const auto* widget = find(p->kind);
            if (!widget) return "unknown widget kind \"" + p->kind + "\"";
            intents::Json next = p->configuration.is_object() ? p->configuration : intents::Json::object();
            for (const auto& [key, value] : changed) {
                if (value) next[key] = *value;
                else next.erase(key);
            }
            std::string error;
            if (!intents::Configuration::edited(widget->intent(), p->configuration, next, &error)) return error;
            p->configuration = std::move(next);
            return std::nullopt;
        },
        [done](const std::optional<std::string>& problem) {
            if (problem) qCWarning(lcPlacements).noquote() << "configuration not saved:" << QString::fromStdString(*problem);
            if (done) done(problem);
        });
}

void PlacedWidgets::refresh() { change({}, {}, Clock::now() + PlacementStore::kLockWait); }

PlacedWidgets::Outcome PlacedWidgets::attempt(const Job& job, std::chrono::milliseconds wait,
                                              const std::vector<Placement>& shown) {
    Outcome o;
    if (!job.edit) {
        // A file that does not read is left for now (an editor writing it in
        // place is midway through) and what is shown stays; the next change
        // of the folder reads it again. A file as the host last read or wrote
        // it (its own change, seen in the folder) is not read again.
        auto r = store_.loadWithin(wait, PlacementStore::IfUnreadable::leave, true);
        o.held = r.held;
        o.read = std::move(r.placements);
        if (!o.read && !r.unchanged) o.problem = r.problem;
        return o;
    }
    bool locked = false;
    o.problem = store_.update(
        [&](std::vector<Placement>& list) {
            locked = true;
            return job.edit(list);
        },
        wait, &shown, &o.read);
    o.held = !locked;
    return o;
}

void PlacedWidgets::pump() {
    // A job's report may ask for another: it queues, and this loop runs it.
    if (pumping_) return;
    pumping_ = true;
    while (!waiting_ && !queue_.empty()) {
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // 1. The lock is free almost always (holders keep it for one read and
        //    one replace): the job is done here, and its caller sees its end
        //    before control returns.
        Outcome o = attempt(job, std::chrono::milliseconds(0), placements_);
        if (!o.held) {
            finish(job, std::move(o));
            continue;
        }
        // 2. Another program holds it: the job waits on the worker, up to its
        //    deadline, and the jobs after it wait their turn, so they keep
        //    their order while the windows keep painting.
        waiting_ = true;
        worker_->run([this, job, shown = placements_] {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(job.giveUpAt - Clock::now());
            Outcome late = attempt(job, std::max(left, std::chrono::milliseconds(0)), shown);
            QMetaObject::invokeMethod(
                this,
                [this, job, late = std::move(late)]() mutable {
                    waiting_ = false;
                    finish(job, std::move(late));
                    pump();
                },
                Qt::QueuedConnection);
        });
    }
    pumping_ = false;
}

void PlacedWidgets::finish(const Job& job, Outcome outcome) {
    if (outcome.read) adopt(std::move(*outcome.read));
    if (!job.edit) watch();
    if (job.done) job.done(outcome.problem);
    else if (outcome.problem)
        qCWarning(lcPlacements).noquote() << "placements not read again:" << QString::fromStdString(*outcome.problem);
}

void PlacedWidgets::adopt(std::vector<Placement> next) {
    Changes c;
    auto compare = [&](const Placement& old, const Placement& p) {
        if (old.kind != p.kind) { // another widget under the same id
            c.removed.push_back(p.id);
            c.added.push_back(p);
            return;
        }
        if (old.configuration != p.configuration) c.reconfigured.emplace_back(p, old.configuration);
        if (old.x != p.x || old.y != p.y || old.screen != p.screen) c.moved = true;
    };
    // 1. A change leaves the placements before it in their places: those are
    //    compared in step, with no index of a list that may hold hundreds of
    //    thousands.
    std::size_t same = 0;
    for (; same < placements_.size() && same < next.size() && placements_[same].id == next[same].id; ++same)
        compare(placements_[same], next[same]);
    // 2. The rest by id (views of the ids in place).
    std::unordered_map<std::string_view, const Placement*> before;
    before.reserve(placements_.size() - same);
    for (std::size_t i = same; i < placements_.size(); ++i) before.emplace(placements_[i].id, &placements_[i]);
    for (std::size_t i = same; i < next.size(); ++i) {
        const Placement& p = next[i];
        auto it = before.find(p.id);
        if (it == before.end()) {
            c.added.push_back(p);
            continue;
        }
        const Placement& old = *it->second;
        before.erase(it);
        compare(old, p);
    }
    // In the order they were placed.
    for (std::size_t i = same; i < placements_.size(); ++i)
        if (before.contains(placements_[i].id)) c.removed.push_back(placements_[i].id);
    placements_ = std::move(next);
    if (!c.empty() && changed_) changed_(c);
}

} // namespace plyx::host

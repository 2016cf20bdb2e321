#include "app/services/UsageTracker.h"

#include "platform/time/Time.h"
#include "shared/identity/AppIdentity.h"
#include "shared/stores/UsageLog.h"

#include <QPointer>

#include <algorithm>
#include <array>

namespace plyx {

namespace {
constexpr const char* kUnknownApp = "Unknown";
constexpr std::array<const char*, 4> kScreenTimeKinds = {"plyx.screentime.total", "plyx.screentime.elapsed",
                                                         "plyx.screentime.apps", "plyx.screentime.weekly"};
} // namespace

UsageTracker::UsageTracker(desktop::Desktop& desktop, Reload reload, QObject* parent)
    : QObject(parent), desktop_(desktop), reload_(std::move(reload)) {}

void UsageTracker::start() {
    if (timer_) return;
    timer_ = new QTimer(this);
    timer_->setInterval(static_cast<int>(sampleInterval * 1000));
    connect(timer_, &QTimer::timeout, this, [this] {
        QMetaObject::invokeMethod(this, [this] { sample(); }, Qt::QueuedConnection);
    });
    timer_->start();
    sample();
}

void UsageTracker::sample() {
    const Date now = time::now();
    // A skipped sample still moves the last-sample time: the span up to it
    // belongs to nobody, and the next counted sample credits only the time
    // since this one. Minutes a refused write left in `unsaved_` stay there
    // for the next counted sample.
    //
    // 1. Without an idle time the desktop cannot tell use from absence.
    const auto idle = desktop_.idleSeconds();
    if (!idle || *idle >= idleThreshold) {
        lastSample_ = now;
        return;
    }
    // 2. Nothing in front (every window closed, the active one just
    //    destroyed): the time is nobody's, and no application is left for a
    //    click on a widget to keep the time with.
    const auto front = desktop_.frontmostApplication();
    if (!front) {
        lastSample_ = now;
        lastApp_.reset();
        return;
    }
    // 3. A click or drag on a desktop widget activates the host's window, but
    //    the user is still in the application they were in: it keeps the
    //    time. With none before it, the sample is skipped as with no
    //    application.
    const bool host = front->windowClass == AppIdentity::kHostWindowClass;
    if (host && !lastApp_) {
        lastSample_ = now;
        return;
    }
    const std::string name = host ? *lastApp_ : front->localizedName.value_or(kUnknownApp);
    lastApp_ = name;

    // A clock set back gives a negative interval: nothing is credited for it.
    const double elapsed =
        lastSample_ ? std::clamp(now.sinceReferenceDate - lastSample_->sinceReferenceDate, 0.0, longestCredit) : sampleInterval;
    lastSample_ = now;
    if (elapsed > 0) credit(elapsed, name, now);

    if (!lastWidgetReload_ || now.sinceReferenceDate - lastWidgetReload_->sinceReferenceDate > reloadSpacing) {
        lastWidgetReload_ = now;
        for (const char* kind : kScreenTimeKinds) reload_(kind);
    }
}

void UsageTracker::credit(double seconds, const std::string& app, Date on) {
    const std::string day = UsageLog::dayFormat(on);
    auto same = std::find_if(unsaved_.begin(), unsaved_.end(),
                             [&](const Credit& c) { return c.app == app && UsageLog::dayFormat(c.on) == day; });
    if (same != unsaved_.end()) same->seconds += seconds;
    else unsaved_.push_back({app, on, seconds});
    // Oldest first; the first refusal leaves the rest for the next sample
    // (the store is busy or full, and logged why).
    auto landed = unsaved_.begin();
    while (landed != unsaved_.end() && UsageLog::add(landed->seconds, landed->app, landed->on)) ++landed;
    unsaved_.erase(unsaved_.begin(), landed);
}

} // namespace plyx

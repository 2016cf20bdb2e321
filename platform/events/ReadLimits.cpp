/*
 * Keeps the process-wide bound on calendar file size, which tests may lower, and logs once per
 * read that a budget cut the expansion short.
 */
#include "platform/events/ReadLimits.h"

#include "platform/events/EventsLog.h"

#include <atomic>

namespace plyx::events::detail {

namespace {
// Relaxed atomic: the bound is one value read alone, so no ordering with other memory is needed.
std::atomic<size_t> fileBound{kMaxCalendarFileBytes};
} // namespace

size_t calendarFileBound() { return fileBound.load(std::memory_order_relaxed); }

void setCalendarFileBound(std::optional<size_t> bytes) {
    fileBound.store(bytes.value_or(kMaxCalendarFileBytes), std::memory_order_relaxed);
}

void ReadBudget::noteCut() {
    // The flag lives in the budget, so a fresh budget warns again.
    if (cutLogged) return;
    cutLogged = true;
    qCWarning(lcPlyxEvents) << "calendar expansion stopped: a read takes at most" << kMaxStepsPerRead << "steps and"
                            << kMaxOccurrencesPerRead << "occurrences";
}

} // namespace plyx::events::detail

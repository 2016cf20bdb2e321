/*
 * Preview data for the reminders widget: five fixed sample reminders and a snapshot built from
 * them, each made once per process on first use.
 */
#include "shared/models/RemindersSnapshot.h"

namespace plyx {

const std::vector<ReminderItem>& ReminderItem::samples() {
    static const std::vector<ReminderItem> s{
        {"1", "Morning run 5K", std::nullopt, true, false},
        {"2", "Ship widget beta build", std::nullopt, true, false},
        {"3", "Call Maya re: press kit", "17:00", false, false},
        {"4", "Water the monstera", "18:30", false, true},
        {"5", "Review Flathub copy", "21:00", false, false},
    };
    return s;
}

const RemindersSnapshot& RemindersSnapshot::sample() {
    // Holds the whole list, a copy of the third sample (index 2) and 28, in that order.
    static const RemindersSnapshot s{ReminderItem::samples(), ReminderItem::samples()[2], 28};
    return s;
}

} // namespace plyx

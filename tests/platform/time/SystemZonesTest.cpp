#include "platform/time/SystemZones.h"
#include "platform/time/Time.h"
#include "platform/time/ZoneList.h"

#include "tests/platform/time/LibcZone.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <unicode/basictz.h>
#include <unicode/rbtz.h>
#include <unicode/tzrule.h>
#include <unicode/tztrans.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>
#include <thread>

namespace plyx {
namespace {

namespace fs = std::filesystem;

using test::LibcZone;
using test::utc;

// The moments worth comparing in [from, to): each transition the C library
// or our zone sees (found to the second), one second either side, and noon
// in January and July each year.
std::set<std::time_t> momentsToCompare(const std::string& zoneId, int fromYear, int toYear) {
    std::set<std::time_t> out;
    const std::time_t from = utc(fromYear, 1, 1), to = utc(toYear, 1, 1);
    const auto around = [&](std::time_t t) {
        for (std::time_t d : {t - 1, t, t + 1}) out.insert(d);
    };
    for (const std::time_t t : LibcZone::changes(from, to)) around(t);
    auto zone = time::makeZone(zoneId);
    if (auto* rules = dynamic_cast<icu::BasicTimeZone*>(zone.get())) {
        icu::TimeZoneTransition next;
        UDate at = double(from) * 1000.0;
        while (rules->getNextTransition(at, false, next) && next.getTime() < double(to) * 1000.0) {
            at = next.getTime();
            around(std::time_t(at / 1000.0));
        }
    }
    for (int y = fromYear; y < toYear; ++y)
        for (int m : {1, 7}) out.insert(utc(y, m, 15, 12));
    return out;
}

// Offsets, readings and readings back to moments, for every zone of the
// system's database, against the C library reading the same files. The
// years past 2037 are where the files' closing yearly rules take over.
TEST(SystemZones, EveryZoneAgreesWithTheCLibrary) {
    const auto ids = time::systemZoneIdentifiers();
    ASSERT_FALSE(ids.empty());
    int failures = 0;
    const auto fail = [&](const std::string& id, std::time_t t, const std::string& what) {
        if (++failures <= 20) ADD_FAILURE() << id << " at " << t << ": " << what;
    };
    for (const auto& id : ids) {
        LibcZone libc(":" + id);
        const auto zone = time::makeZone(id);
        const auto* rules = dynamic_cast<const icu::BasicTimeZone*>(zone.get());
        ASSERT_NE(rules, nullptr) << id;
        for (const auto& [fromYear, toYear] : {std::pair{2020, 2031}, std::pair{2047, 2049}}) {
            for (const std::time_t t : momentsToCompare(id, fromYear, toYear)) {
                const Date d = Date::fromUnix(double(t));
                const std::tm tm = LibcZone::local(t);
                const int offset = time::secondsFromGMT(d, id);
                if (offset != tm.tm_gmtoff) {
                    fail(id, t, "offset " + std::to_string(offset) + ", C library " + std::to_string(tm.tm_gmtoff));
                    continue;
                }
                const auto c = time::components(d, id);
                if (c.year != tm.tm_year + 1900 || c.month != tm.tm_mon + 1 || c.day != tm.tm_mday ||
                    c.hour != tm.tm_hour || c.minute != tm.tm_min || c.second != tm.tm_sec) {
                    fail(id, t, "reading " + time::formatPOSIX(d, "yyyy-MM-dd HH:mm:ss", id));
                    continue;
                }
                const Date back = time::dateFrom(c.year, c.month, c.day, c.hour, c.minute, c.second, id);
                const auto first = LibcZone::momentsOf(tm, t).first;
                if (back.unixTime() != double(first))
                    fail(id, t, "read back as " + std::to_string(back.unixTime()) + ", want " + std::to_string(first));
                // The zone's own answer for a reading, as calendar files ask it.
                if (const auto wrong = LibcZone::readingMismatch(*rules, tm, t); !wrong.empty()) fail(id, t, wrong);
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

// Changes walked back from the end are those walked forward, and the rules
// handed to ICU for rule-based zones of its own give the same offsets.
TEST(SystemZones, TransitionsAndRulesAgreeWithTheOffsets) {
    // Whether each keeps summer time now or from its next change on
    // (Casablanca's changes lower the standard offset, as ICU reads them).
    const std::pair<const char*, bool> zones[] = {
        {"Europe/Paris", true},        {"America/New_York", true}, {"Australia/Lord_Howe", true},
        {"America/Santiago", true},    {"Africa/Casablanca", false}, {"Asia/Tokyo", false},
        {"CET-1CEST,M3.5.0,M10.5.0/3", true}, {"<+0330>-3:30<+0430>,J79/24,J263/24", true},
    };
    for (const auto& [name, keepsSummerTime] : zones) {
        SCOPED_TRACE(name);
        // A rule is a zone as TZ gives it.
        const std::string id = time::environmentZoneId(name).value_or(name);
        const auto zone = time::makeZone(id);
        const auto* rules = dynamic_cast<const icu::BasicTimeZone*>(zone.get());
        ASSERT_NE(rules, nullptr);
        const double from = double(utc(2000, 1, 1)) * 1000.0, to = double(utc(2050, 1, 1)) * 1000.0;
        std::vector<double> forward, backward;
        icu::TimeZoneTransition t;
        for (double at = from; rules->getNextTransition(at, false, t) && t.getTime() < to; at = t.getTime()) {
            forward.push_back(t.getTime());
            int32_t raw = 0, dst = 0;
            UErrorCode status = U_ZERO_ERROR;
            rules->getOffset(t.getTime(), false, raw, dst, status);
            EXPECT_EQ(raw, t.getTo()->getRawOffset());
            EXPECT_EQ(dst, t.getTo()->getDSTSavings());
            rules->getOffset(t.getTime() - 1, false, raw, dst, status);
            EXPECT_EQ(raw + dst, t.getFrom()->getRawOffset() + t.getFrom()->getDSTSavings());
        }
        for (double at = to; rules->getPreviousTransition(at, false, t) && t.getTime() > from; at = t.getTime())
            backward.insert(backward.begin(), t.getTime());
        EXPECT_EQ(forward, backward);
        EXPECT_EQ(bool(rules->useDaylightTime()), keepsSummerTime);

        UErrorCode status = U_ZERO_ERROR;
        int32_t count = rules->countTransitionRules(status);
        std::vector<const icu::TimeZoneRule*> list(std::size_t(count) + 1);
        const icu::InitialTimeZoneRule* initial = nullptr;
        rules->getTimeZoneRules(initial, list.data(), count, status);
        ASSERT_TRUE(U_SUCCESS(status) && initial);
        icu::RuleBasedTimeZone copy("copy", initial->clone());
        for (int32_t i = 0; i < count; ++i) copy.addTransitionRule(list[std::size_t(i)]->clone(), status);
        copy.complete(status);
        ASSERT_TRUE(U_SUCCESS(status));
        for (double at = from; at < to; at += 86400000.0 * 7 + 3600000.0) {
            int32_t raw = 0, dst = 0, raw2 = 0, dst2 = 0;
            rules->getOffset(at, false, raw, dst, status);
            copy.getOffset(at, false, raw2, dst2, status);
            ASSERT_EQ(raw + dst, raw2 + dst2) << at;
        }
    }
}

// Zones whose rules changed after the data ICU ships, and one ICU has never
// heard of, read as the system has them.
TEST(SystemZones, RulesNewerThanIcusAreTheSystems) {
    struct Case {
        const char* zone;
        int offsetInJuly2026;
        const char* clockAtNoonUtc;
    };
    const Case cases[] = {
        {"America/Mexico_City", -6 * 3600, "06:00"}, // no summer time since 2022
        {"Africa/Cairo", 3 * 3600, "15:00"},         // summer time again since 2023
        {"America/Ciudad_Juarez", -6 * 3600, "06:00"},
        {"America/Nuuk", -1 * 3600, "11:00"},
        {"Asia/Almaty", 5 * 3600, "17:00"},
        {"America/Asuncion", -3 * 3600, "09:00"},    // summer time all year since 2024
    };
    const Date noon = time::dateFrom(2026, 7, 1, 12, 0, 0, "UTC");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        EXPECT_TRUE(time::isKnownZone(c.zone));
        EXPECT_EQ(time::secondsFromGMT(noon, c.zone), c.offsetInJuly2026);
        EXPECT_EQ(time::format(noon, "HH:mm", c.zone, "en_US"), c.clockAtNoonUtc);
    }
    const auto& listed = time::knownZoneIdentifiers();
    EXPECT_TRUE(std::binary_search(listed.begin(), listed.end(), "America/Ciudad_Juarez"));
    EXPECT_TRUE(std::binary_search(listed.begin(), listed.end(), "Asia/Calcutta")); // ICU's aliases stay
    // An event at 10:00 in Mexico City is 16:00 UTC.
    EXPECT_EQ(time::dateFrom(2026, 7, 1, 10, 0, 0, "America/Mexico_City"), time::dateFrom(2026, 7, 1, 16, 0, 0, "UTC"));
}

// A zone database of the test's own making, as TZDIR names it.
struct OwnZoneDirectory {
    test::TempDir dir;
    std::optional<std::string> before;
    OwnZoneDirectory() {
        if (const char* d = std::getenv("TZDIR")) before = d;
        ::setenv("TZDIR", dir.path().c_str(), 1);
        fs::create_directories(dir.path() / "Test");
    }
    ~OwnZoneDirectory() {
        if (before) ::setenv("TZDIR", before->c_str(), 1);
        else ::unsetenv("TZDIR");
    }
    // Puts a copy of a system zone's file in place the way updates do: a
    // new file renamed over the old.
    void install(const std::string& id, const std::string& systemZone) {
        const fs::path target = dir.path() / id, staged = dir.path() / (id + ".new");
        fs::copy_file(fs::path("/usr/share/zoneinfo") / systemZone, staged, fs::copy_options::overwrite_existing);
        fs::rename(staged, target);
    }
};

TEST(SystemZones, AZoneFileReplacedOrAddedIsReadAgain) {
    OwnZoneDirectory tz;
    const Date noon = time::dateFrom(2026, 7, 1, 12, 0, 0, "UTC");
    EXPECT_FALSE(time::isKnownZone("Test/Moving"));
    tz.install("Test/Moving", "Asia/Tokyo");
    tz.install("Test/Fixed", "Asia/Kolkata");
    const auto waitFor = [&](auto done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return done();
    };
    EXPECT_TRUE(waitFor([] { return time::isKnownZone("Test/Moving"); }));
    EXPECT_EQ(time::secondsFromGMT(noon, "Test/Moving"), 9 * 3600);
    EXPECT_EQ(time::secondsFromGMT(noon, "Test/Fixed"), 19800);
    EXPECT_EQ(time::systemZoneIdentifiers(), (std::vector<std::string>{"Test/Fixed", "Test/Moving"}));

    tz.install("Test/Moving", "America/Mexico_City");
    EXPECT_TRUE(waitFor([&] { return time::secondsFromGMT(noon, "Test/Moving") == -6 * 3600; }));
    EXPECT_EQ(time::secondsFromGMT(noon, "Test/Fixed"), 19800);
    fs::remove(tz.dir.path() / "Test/Moving");
    EXPECT_TRUE(waitFor([] { return !time::isKnownZone("Test/Moving"); }));
}

TEST(SystemZones, TheSystemZoneMayBeOneOnlyTheSystemKnows) {
    test::TempDir dir;
    const fs::path link = dir.path() / "localtime";
    fs::create_symlink("/usr/share/zoneinfo/America/Ciudad_Juarez", link);
    const auto before = time::zoneFile();
    const char* tz = std::getenv("TZ");
    const std::string tzBefore = tz ? tz : "";
    ::unsetenv("TZ");
    time::setCurrentZone("");
    time::setZoneFile(link);
    EXPECT_EQ(time::currentZone(), "America/Ciudad_Juarez");
    EXPECT_EQ(time::secondsFromGMT(time::dateFrom(2026, 1, 15, 12, 0, 0, "UTC")), -7 * 3600);
    time::setZoneFile(before);
    ::setenv("TZ", tzBefore.c_str(), 1);
    time::setCurrentZone("UTC");
}

// Days whose midnight the clocks skip or pass twice start at their first
// moment and end where the next one starts.
TEST(SystemZones, DaysRunFromTheirFirstMomentToTheNextDaysFirst) {
    struct Case {
        const char* zone;
        int y, m, d, h, mi; // a UTC moment in the day
        int startDay, startHour; // the day's start and the next day's, in UTC
        int nextDay, nextHour;
    };
    const Case cases[] = {
        // Santiago, 2026-09-06: 00:00 -04 is 01:00 -03.
        {"America/Santiago", 2026, 9, 6, 15, 0, 6, 4, 7, 3},
        {"America/Santiago", 2026, 9, 5, 15, 0, 5, 4, 6, 4},
        // Havana, 2026-11-01: 01:00 CDT goes back to 00:00 CST; the day
        // starts at the first midnight, also from within the first hour.
        {"America/Havana", 2026, 11, 1, 4, 30, 1, 4, 2, 5},
        {"America/Havana", 2026, 11, 1, 5, 30, 1, 4, 2, 5},
        {"America/Havana", 2026, 10, 31, 12, 0, 31, 4, 1, 4},
        // Cairo skips the midnight that starts the last Friday of April.
        {"Africa/Cairo", 2026, 4, 24, 12, 0, 23, 22, 24, 21},
        // The Azores pass midnight twice on the last Sunday of October.
        {"Atlantic/Azores", 2026, 10, 25, 0, 30, 25, 0, 26, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.d) + "/" + std::to_string(c.m));
        const Date d = time::dateFrom(c.y, c.m, c.d, c.h, c.mi, 0, "UTC");
        const int startMonth = c.startDay > c.d ? c.m - 1 : c.m;
        const int nextMonth = c.nextDay < c.d ? c.m + 1 : c.m;
        EXPECT_EQ(time::startOfDay(d, c.zone), time::dateFrom(c.y, startMonth, c.startDay, c.startHour, 0, 0, "UTC"));
        EXPECT_EQ(time::startOfNextDay(d, c.zone), time::dateFrom(c.y, nextMonth, c.nextDay, c.nextHour, 0, 0, "UTC"));
    }
    // A week reached from a day that starts late still starts at midnight.
    const Date sunday = time::dateFrom(2026, 9, 6, 15, 0, 0, "UTC");
    EXPECT_EQ(time::startOfWeek(sunday, 2, "America/Santiago"), time::dateFrom(2026, 8, 31, 4, 0, 0, "UTC"));
}

} // namespace
} // namespace plyx

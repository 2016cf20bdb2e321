// TZ rules, the form of the TZ variable and of a zone file's closing rule,
// held to the C library reading the same text as TZ.
#include "platform/time/PosixZoneRule.h"
#include "platform/time/SystemZones.h"
#include "platform/time/Time.h"

#include "tests/platform/time/LibcZone.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <unicode/timezone.h>

#include <cstdlib>
#include <set>

namespace plyx {
namespace {

using test::LibcZone;
using test::utc;

// The moments worth comparing over 2020 to 2030: each change the C library
// sees and a second either side, the turn of each year (where the C library
// reads the rule of the new year) and two noons a year.
std::set<std::time_t> momentsToCompare() {
    std::set<std::time_t> out;
    for (const std::time_t t : LibcZone::changes(utc(2020, 1, 1), utc(2031, 1, 1)))
        for (const std::time_t d : {t - 1, t, t + 1}) out.insert(d);
    for (int y = 2020; y <= 2031; ++y) {
        for (const int hours : {-26, -3, 0, 2, 26}) out.insert(utc(y, 1, 1) + hours * 3600 - (hours < 0));
        for (const int m : {1, 7}) out.insert(utc(y, m, 15, 12));
    }
    return out;
}

const char* const kRules[] = {
    "JST-9",
    "<+0530>-5:30",
    "<-03>3",
    "<+0545>-5:45",
    "GMT+3", // the rule's sign: three hours west, whatever ICU makes of the name
    "CET-1CEST,M3.5.0,M10.5.0/3",
    "EST5EDT,M3.2.0,M11.1.0",
    "XST5XDT",  // summer time with no dates: the US dates
    "XST5XDT,", // the same
    "<-02>2<-01>,M3.5.0/-1,M10.5.0/0",      // times below zero
    "IST-2IDT,M3.4.4/26,M10.5.0",           // past 24 h
    "<-04>4<-03>,M9.1.6/24,M4.1.6/24",      // southern summer over the turn of the year
    "NZST-12NZDT,M9.5.0,M4.1.0/3",
    "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", // half an hour of summer time
    "<+0330>-3:30<+0430>,J79/24,J263/24",   // days never counting February 29
    "<+03>-3<+04>,59/2,300/3",              // days counting it
    "<+0330>-3:30<+0430>,0/-1:30,364/23:59:59",
    "<-01>1<+00>,J1/-167,J365/167",         // the widest times
    "<XXX>0<YYY>,0/0,J365/25",              // summer time all year
    "EST5EDT,0/0,J365/25",                  // the same, read by each year's rule
    "XXX3EDT4,0/0,J365/25",
    "<+01>-1<+02>,0/0,J365/25",
};

TEST(PosixZoneRule, OffsetsAndSummerTimeAreTheCLibrarys) {
    // No zone files: the C library reads each text as a rule, and takes
    // the US dates for one without dates (with a "posixrules" file it
    // would take that file's changes, shifted by the offsets).
    test::TempDir noZones;
    test::ScopedEnv tzdir("TZDIR", noZones.path().string());
    for (const char* text : kRules) {
        SCOPED_TRACE(text);
        const auto rule = time::parsePosixZoneRule(text);
        ASSERT_TRUE(rule);
        const auto id = time::environmentZoneId(text);
        ASSERT_TRUE(id);
        EXPECT_EQ(id, time::posixRuleZoneId(text));
        LibcZone libc(text);
        int failures = 0;
        for (const std::time_t t : momentsToCompare()) {
            const std::tm tm = LibcZone::local(t);
            const bool summer = rule->summerAt(t);
            const long offset = summer ? rule->summer->offset : rule->offset;
            // The facade's zone of the same text, as TZ gives it to the process.
            const int facade = time::secondsFromGMT(Date::fromUnix(double(t)), *id);
            if (summer != (tm.tm_isdst > 0) || offset != tm.tm_gmtoff || facade != tm.tm_gmtoff) {
                ADD_FAILURE() << "at " << t << ": summer " << summer << " offset " << offset << " facade " << facade
                              << ", C library " << tm.tm_isdst << " " << tm.tm_gmtoff;
                if (++failures == 5) break;
            }
        }
    }
}

TEST(PosixZoneRule, TextsThatAreNoRuleAreRefused) {
    for (const char* text : {"", "JS-9", "JST", "Asia/Tokyo", "JST-25", "JST-9:60", "<AB>3", "<+05>", "<+05-5",
                             "CET-1CEST,M3.5.0", "CET-1CEST,M13.1.0,M10.5.0", "CET-1CEST,M3.6.0,M10.5.0",
                             "CET-1CEST,M3.5.7,M10.5.0", "CET-1CEST,M3.5.0,M10.5.0/168", "CET-1CEST,J0,J365",
                             "CET-1CEST,0,366", "CET-1CEST,M3.5.0,M10.5.0,", "CET-1CEST M3.5.0,M10.5.0"}) {
        EXPECT_FALSE(time::parsePosixZoneRule(text)) << text;
        EXPECT_FALSE(time::posixRuleZoneId(text)) << text;
        EXPECT_FALSE(time::environmentZoneId(text)) << text;
    }
}

// A zone's name is never read as a rule, however much it looks like one:
// only TZ's value is. Calendars and booking services write "UTC+11" for
// eleven hours east, which as a rule is eleven hours west.
TEST(PosixZoneRule, OnlyTzIsReadAsARule) {
    const Date noon = time::dateFrom(2026, 3, 17, 12, 0, 0, "UTC");
    const std::pair<const char*, int> texts[] = {
        {"UTC+11", -11 * 3600}, {"UTC+05:30", -19800}, {"UTC-05", 5 * 3600}, {"UTC+01:00", -3600}};
    for (const auto& [text, asRule] : texts) {
        SCOPED_TRACE(text);
        // No zone has the name: ICU's unknown zone, UTC.
        EXPECT_EQ(time::secondsFromGMT(noon, text), 0);
        // As TZ gives it, the rule, under the identifier TZ gave.
        const auto id = time::environmentZoneId(text);
        ASSERT_TRUE(id);
        EXPECT_EQ(time::secondsFromGMT(noon, *id), asRule);
    }
    // A custom offset is ICU's, east, as a name; the same text as TZ is west.
    EXPECT_EQ(time::secondsFromGMT(noon, "GMT+11"), 11 * 3600);
    EXPECT_EQ(time::secondsFromGMT(noon, time::environmentZoneId("GMT+11").value_or("")), -11 * 3600);
}

// The process's zone given as a rule: a child process of its own, since
// TZ is read once per process.
TEST(PosixZoneRule, TzAsARuleIsTheProcesssZone) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::setenv("TZ", "JST-9", 1);
            time::setCurrentZone("");
            // An event at 01:00 UTC falls on the local day that starts at
            // 15:00 UTC the day before, and on no day that UTC would give.
            const Date event = time::dateFrom(2026, 3, 10, 1, 0, 0, "UTC");
            const Date morning = time::dateFrom(2026, 3, 9, 20, 0, 0, "UTC"); // 05:00 on the 10th there
            const bool ok = time::currentZone() == "JST-9" && time::secondsFromGMT(event) == 9 * 3600 &&
                            time::startOfDay(morning) == time::dateFrom(2026, 3, 9, 15, 0, 0, "UTC") &&
                            time::startOfNextDay(morning) > event && time::dayKey(event) == "2026-03-10" &&
                            time::isSameDay(event, morning);
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            ::setenv("TZ", ":CET-1CEST,M3.5.0,M10.5.0/3", 1);
            time::setCurrentZone("");
            const bool ok = time::secondsFromGMT(time::dateFrom(2026, 7, 1, 12, 0, 0, "UTC")) == 7200 &&
                            time::secondsFromGMT(time::dateFrom(2026, 1, 1, 12, 0, 0, "UTC")) == 3600 &&
                            time::format(time::dateFrom(2026, 7, 1, 12, 0, 0, "UTC"), "HH:mm") == "14:00";
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace plyx

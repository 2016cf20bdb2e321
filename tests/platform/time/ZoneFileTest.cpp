// Zone files of the test's own making, as $TZDIR or a damaged system file
// gives them: read as the C library reads them, or, where they break the
// format, not used at all.
#include "platform/time/SystemZones.h"
#include "platform/time/Time.h"
#include "platform/time/ZoneFile.h"

#include "tests/platform/time/LibcZone.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <unicode/basictz.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <future>
#include <limits>
#include <memory>
#include <set>
#include <thread>

namespace plyx {
namespace {

namespace fs = std::filesystem;
using test::LibcZone;
using test::utc;

// ---- a zone file writer, version 2, just what the cases need ----------------

struct Type {
    std::int32_t utoff = 0;
    std::uint8_t isdst = 0; ///< the flag's byte as written
    std::string name;
};

struct Crafted {
    std::vector<std::int64_t> times;
    std::vector<std::uint8_t> typeAt;
    std::vector<Type> types;
    std::string footer;
    // Breakages of the counts and indices.
    std::optional<std::uint32_t> timeCount, isstdCount;
    std::optional<std::uint8_t> nameIndex;
    // What ends the file in place of the closing rule's line "\n<footer>\n".
    std::optional<std::string> ending;
};

std::string bytes(const Crafted& c) {
    std::string out;
    const auto u32 = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out += char(v >> shift & 0xFF);
    };
    const auto header = [&](std::uint32_t isstd, std::uint32_t time, std::uint32_t type, std::uint32_t chars) {
        out += "TZif2";
        out += std::string(15, '\0');
        for (const std::uint32_t n : {0u, isstd, 0u, time, type, chars}) u32(n);
    };
    // The first block, with 32-bit times, holds one type of its own.
    header(0, 0, 1, 4);
    u32(0);
    out += std::string("\0\0UTC\0", 6);
    std::string chars;
    std::vector<std::uint8_t> nameAt;
    for (const auto& t : c.types) {
        nameAt.push_back(std::uint8_t(chars.size()));
        chars += t.name + '\0';
    }
    const std::uint32_t isstd = c.isstdCount.value_or(0);
    header(isstd, c.timeCount.value_or(std::uint32_t(c.times.size())), std::uint32_t(c.types.size()),
           std::uint32_t(chars.size()));
    for (const std::int64_t t : c.times) {
        u32(std::uint32_t(std::uint64_t(t) >> 32));
        u32(std::uint32_t(std::uint64_t(t)));
    }
    for (const auto i : c.typeAt) out += char(i);
    for (std::size_t i = 0; i < c.types.size(); ++i) {
        u32(std::uint32_t(c.types[i].utoff));
        out += char(c.types[i].isdst);
        out += char(c.nameIndex.value_or(nameAt[i]));
    }
    out += chars;
    out += std::string(std::min<std::size_t>(isstd, c.types.size()), '\0');
    out += c.ending.value_or("\n" + c.footer + "\n");
    return out;
}

// A zone database of the test's own, as TZDIR names it.
class CraftedZones {
public:
    CraftedZones() { fs::create_directories(dir_.path() / "Test"); }
    void write(const std::string& id, const Crafted& c) { writeBytes(id, bytes(c)); }
    void writeBytes(const std::string& id, const std::string& bytes) {
        fs::create_directories((dir_.path() / id).parent_path());
        test::writeFile(dir_.path() / id, bytes);
    }

private:
    test::TempDir dir_;
    test::ScopedEnv tzdir_{"TZDIR", dir_.path().string()};
};

// Builds the zone `id` on another thread: true when it is done within a
// minute. Only there to stop a hang; how long a build takes is measured in
// bench/zones.
bool buildsInTime(const std::string& id) {
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    std::thread([done, id] {
        time::systemHasZone(id);
        done->set_value();
    }).detach();
    return finished.wait_for(std::chrono::minutes(1)) == std::future_status::ready;
}

constexpr std::int64_t kYear = 31556952; // seconds in an average Gregorian year

Crafted crafted(std::vector<std::int64_t> times, std::vector<std::uint8_t> typeAt, std::vector<Type> types,
                std::string footer = {}) {
    Crafted c;
    c.times = std::move(times);
    c.typeAt = std::move(typeAt);
    c.types = std::move(types);
    c.footer = std::move(footer);
    return c;
}

// Standard and summer time by turns.
Crafted standardAndSummer(std::vector<std::int64_t> times, std::string footer) {
    std::vector<std::uint8_t> typeAt;
    for (std::size_t i = 0; i < times.size(); ++i) typeAt.push_back(std::uint8_t(i % 2));
    return crafted(std::move(times), std::move(typeAt), {{3600, false, "AAA"}, {7200, true, "BBB"}}, std::move(footer));
}

// Each change the C library sees over 2019 to 2031 with a second either
// side, the turn of each year from `firstYear` and noons; then the same
// zone's offsets from the facade.
void expectTheCLibrarysOffsets(const std::string& id, std::vector<std::time_t> extra = {}, int firstYear = 2000) {
    LibcZone libc(":" + id);
    std::set<std::time_t> moments(extra.begin(), extra.end());
    for (const std::time_t t : LibcZone::changes(utc(2019, 1, 1), utc(2031, 1, 1)))
        for (const std::time_t d : {t - 1, t, t + 1}) moments.insert(d);
    for (int y = firstYear; y <= 2031; ++y)
        for (const std::time_t t : {utc(y, 1, 1) - 1, utc(y, 1, 1), utc(y, 1, 1) + 7200, utc(y, 7, 1, 12)})
            moments.insert(t);
    const auto zone = time::makeZone(id);
    const auto* rules = dynamic_cast<const icu::BasicTimeZone*>(zone.get());
    ASSERT_NE(rules, nullptr);
    int failures = 0;
    const auto fail = [&](std::time_t t, const std::string& what) {
        if (++failures <= 5) ADD_FAILURE() << id << " at " << t << ": " << what;
    };
    for (const std::time_t t : moments) {
        const std::tm tm = LibcZone::local(t);
        const int got = time::secondsFromGMT(Date::fromUnix(double(t)), id);
        if (got != tm.tm_gmtoff) fail(t, std::to_string(got) + ", C library " + std::to_string(tm.tm_gmtoff));
        // The moments of the same reading, first and last.
        if (const auto wrong = LibcZone::readingMismatch(*rules, tm, t); !wrong.empty()) fail(t, wrong);
    }
}

TEST(ZoneFile, FilesWithinTheFormatReadAsTheCLibraryReadsThem) {
    CraftedZones zones;
    // 1. A hundred thousand transitions, standard and summer time every six
    //    hours from 2000, then the closing rule.
    std::vector<std::int64_t> many;
    for (std::int64_t i = 0; i < 100'000; ++i) many.push_back(utc(2000, 1, 1) + i * 6 * 3600);
    zones.write("Test/Many", standardAndSummer(many, "AAA-1BBB,M3.5.0,M10.5.0/3"));
    std::vector<std::time_t> sampled;
    for (std::size_t i = 0; i < many.size(); i += 997)
        for (const std::int64_t d : {-1, 0, 1}) sampled.push_back(std::time_t(many[i] + d));
    // 2. Offsets of 25 hours and the widest the format allows.
    zones.write("Test/Wide", crafted({utc(2020, 1, 1), utc(2023, 1, 1), utc(2026, 1, 1)}, {1, 2, 3},
                                     {{0, false, "UTC"}, {90000, false, "P25"}, {-89999, false, "M26"},
                                      {93599, false, "P26"}},
                                     "<P26>-24:59:59"));
    // 3. The closing rule's forms the format allows: days counted from
    //    zero, summer time all year, summer time with no dates.
    zones.write("Test/DayCount", crafted({utc(2019, 1, 1)}, {1},
                                         {{0, false, "UTC"}, {10800, false, "+03"}, {14400, true, "+04"}},
                                         "<+03>-3<+04>,59/2,300/3"));
    zones.write("Test/AllYear", crafted({utc(2019, 1, 1)}, {1}, {{0, false, "UTC"}, {3600, true, "YYY"}},
                                        "<XXX>0<YYY>,0/0,J365/25"));
    zones.write("Test/NoDates", crafted({utc(2018, 1, 1, 7)}, {1},
                                        {{0, false, "UTC"}, {-18000, false, "XST"}, {-14400, true, "XDT"}}, "XST5XDT"));
    for (const char* id : {"Test/Many", "Test/Wide", "Test/DayCount", "Test/AllYear", "Test/NoDates"}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(buildsInTime(id));
        EXPECT_TRUE(time::systemHasZone(id));
        if (id == std::string("Test/Many")) expectTheCLibrarysOffsets(id, sampled);
        // Once the C library has read a closing rule with no dates (and
        // found no "posixrules" file beside the zone), it answers every
        // later question, before the last transition too, from that rule:
        // only the rule's own years compare.
        else if (id == std::string("Test/NoDates")) expectTheCLibrarysOffsets(id, {}, 2019);
        else expectTheCLibrarysOffsets(id);
    }
}

TEST(ZoneFile, FilesThatBreakTheFormatAreNotUsed) {
    constexpr auto kMost = std::numeric_limits<std::int32_t>::max();
    constexpr auto kLeast = std::numeric_limits<std::int32_t>::min();
    const auto withOffset = [](std::int32_t utoff) {
        return crafted({utc(2020, 1, 1)}, {1}, {{0, false, "UTC"}, {utoff, false, "ODD"}});
    };
    // Ascending but for the last one, a hundred thousand years back.
    std::vector<std::int64_t> backwards;
    for (std::int64_t i = 0; i < 20'000; ++i) backwards.push_back(utc(1900, 1, 1) + i * 86400);
    backwards.push_back(utc(2000, 1, 1) - 100'000 * kYear);
    auto tooFew = standardAndSummer({utc(2020, 3, 1), utc(2020, 10, 1)}, "");
    tooFew.timeCount = 3;
    auto badIndicators = standardAndSummer({utc(2020, 3, 1)}, "");
    badIndicators.isstdCount = 1;
    auto badType = standardAndSummer({utc(2020, 3, 1)}, "");
    badType.typeAt = {2};
    auto badName = standardAndSummer({utc(2020, 3, 1)}, "");
    badName.nameIndex = 200;
    const auto endingIn = [](std::string ending) {
        auto c = standardAndSummer({utc(2020, 3, 29, 1), utc(2020, 10, 25, 1)}, "AAA-1BBB,M3.5.0,M10.5.0/3");
        c.ending = std::move(ending);
        return c;
    };
    const std::pair<const char*, Crafted> cases[] = {
        {"out of order", standardAndSummer(backwards, "AAA-1")},
        {"a time twice", standardAndSummer({utc(2020, 3, 1), utc(2020, 3, 1)}, "")},
        {"an offset of -25 h", withOffset(-90000)},
        {"an offset of +26 h", withOffset(93600)},
        {"the largest offset", withOffset(kMost)},
        {"the smallest offset", withOffset(kLeast)},
        {"next to the smallest", withOffset(kLeast + 1)},
        {"more transitions than the data holds", tooFew},
        {"indicators for some types", badIndicators},
        {"a type index past the types", badType},
        {"a name index past the names", badName},
        {"no types", Crafted{}},
        {"a summer time flag of 2", crafted({utc(2020, 1, 1)}, {1}, {{0, 0, "UTC"}, {3600, 2, "ODD"}})},
        {"the closing line cut inside the rule", endingIn("\nAAA-1BBB,M3.5.0")},
        {"the closing line without its newline", endingIn("\nAAA-1BBB,M3.5.0,M10.5.0/3")},
        {"the closing line without the newline before it", endingIn("AAA-1BBB,M3.5.0,M10.5.0/3\n")},
        {"no closing line", endingIn("")},
    };
    CraftedZones zones;
    int n = 0;
    for (const auto& [what, crafted] : cases) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(time::readZoneFile(bytes(crafted)));
        // Under a name of its own: as if there were no file, ICU's unknown zone.
        const std::string id = "Test/Broken" + std::to_string(n++);
        zones.write(id, crafted);
        ASSERT_TRUE(buildsInTime(id));
        EXPECT_FALSE(time::systemHasZone(id));
        EXPECT_FALSE(time::isKnownZone(id));
        EXPECT_EQ(time::secondsFromGMT(Date::fromUnix(double(utc(2021, 1, 1))), id), 0);
    }
    // Under a name ICU knows, ICU's zone of that name, as for a missing file.
    zones.write("Asia/Tokyo", withOffset(kMost));
    EXPECT_FALSE(time::systemHasZone("Asia/Tokyo"));
    EXPECT_EQ(time::secondsFromGMT(Date::fromUnix(double(utc(2021, 1, 1))), "Asia/Tokyo"), 9 * 3600);
    // The system's own Paris cut short inside its closing rule: ICU's Paris
    // keeps summer time past the file's last transition (2037).
    const auto paris = test::readFile("/usr/share/zoneinfo/Europe/Paris");
    zones.writeBytes("Europe/Paris", paris.substr(0, paris.size() - 10));
    EXPECT_FALSE(time::systemHasZone("Europe/Paris"));
    EXPECT_EQ(time::secondsFromGMT(Date::fromUnix(double(utc(2040, 7, 1))), "Europe/Paris"), 2 * 3600);
}

// Under the TZ it has, the process's zone against the C library's reading
// of the same TZ: offsets and readings at each change the C library sees
// (a second either side) and noons, now and in the closing rule's years;
// how many disagree.
int disagreementsWithTheCLibrary() {
    ::tzset();
    std::set<std::time_t> moments;
    for (const auto& [from, to] : {std::pair{2020, 2031}, std::pair{2047, 2049}}) {
        for (const std::time_t t : LibcZone::changes(utc(from, 1, 1), utc(to, 1, 1)))
            for (const std::time_t d : {t - 1, t, t + 1}) moments.insert(d);
        for (int y = from; y < to; ++y)
            for (const int m : {1, 7}) moments.insert(utc(y, m, 15, 12));
    }
    int wrong = 0;
    for (const std::time_t t : moments) {
        const std::tm tm = LibcZone::local(t);
        const Date d = Date::fromUnix(double(t));
        const auto c = time::components(d);
        if (time::secondsFromGMT(d) != tm.tm_gmtoff || c.year != tm.tm_year + 1900 || c.month != tm.tm_mon + 1 ||
            c.day != tm.tm_mday || c.hour != tm.tm_hour || c.minute != tm.tm_min)
            ++wrong;
    }
    return wrong;
}

// TZ naming a copy of a zone file outside any zone folder, with or without
// the leading ':', reads that file; TZ set but empty is UTC, not the system
// zone. Each in a child process of its own, since TZ is read once.
TEST(ZoneFile, TzGivingAFileElsewhereOrNothingIsTheCLibrarysZone) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    test::TempDir dir;
    const fs::path copy = dir.path() / "myzone";
    fs::copy_file("/usr/share/zoneinfo/America/Santiago", copy);
    // A system zone far from UTC, which an empty TZ must not take.
    const fs::path link = dir.path() / "localtime";
    fs::create_symlink("/usr/share/zoneinfo/Asia/Tokyo", link);
    const std::pair<std::string, std::string> cases[] = {
        {copy.string(), copy.string()},
        {":" + copy.string(), copy.string()},
        {"", "UTC"},
    };
    for (const auto& [tz, id] : cases) {
        SCOPED_TRACE("TZ=" + tz);
        EXPECT_EXIT(
            {
                ::setenv("TZ", tz.c_str(), 1);
                time::setZoneFile(link);
                time::setCurrentZone("");
                const bool ok = time::currentZone() == id && time::zoneFixedByEnvironment() &&
                                disagreementsWithTheCLibrary() == 0;
                std::exit(ok ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

} // namespace
} // namespace plyx

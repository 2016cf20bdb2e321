#pragma once
// The C library's zone for a scope: TZ set as given, restored after. What
// the C library says is what the tests hold the zones to.
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <unicode/basictz.h>

namespace plyx::test {

class LibcZone {
public:
    /// `tz` as TZ takes it: ":Europe/Paris", "JST-9".
    explicit LibcZone(const std::string& tz) {
        if (const char* before = std::getenv("TZ")) before_ = before;
        ::setenv("TZ", tz.c_str(), 1);
        ::tzset();
    }
    ~LibcZone() {
        if (before_) ::setenv("TZ", before_->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }
    LibcZone(const LibcZone&) = delete;
    LibcZone& operator=(const LibcZone&) = delete;

    static std::tm local(std::time_t t) {
        std::tm tm{};
        ::localtime_r(&t, &tm);
        return tm;
    }
    static long offset(std::time_t t) { return local(t).tm_gmtoff; }

    // The first and last moments whose local reading is `tm`'s, as the C
    // library counts: the reading less one of the offsets in force around
    // it (offsets reach 26 hours either way; pieces of time are taken to
    // last two hours at least).
    static std::pair<std::time_t, std::time_t> momentsOf(std::tm tm, std::time_t near) {
        const std::time_t wall = ::timegm(&tm);
        std::pair<std::time_t, std::time_t> out{near, near};
        long tried[64];
        int count = 0;
        for (std::time_t probe = near - 52 * 3600; probe <= near + 52 * 3600; probe += 7200) {
            const long o = offset(probe);
            if (std::find(tried, tried + count, o) != tried + count) continue;
            tried[count++] = o;
            const std::time_t u = wall - o;
            if (u + offset(u) != wall) continue;
            out.first = std::min(out.first, u);
            out.second = std::max(out.second, u);
        }
        return out;
    }

    /// What `rules` get wrong of the local reading `tm` (the C library's for
    /// `t`), asked as calendar files ask it: its first moment with ICU's
    /// "former" options, its last with "latter". Empty when both agree.
    static std::string readingMismatch(const icu::BasicTimeZone& rules, const std::tm& tm, std::time_t t) {
        const auto [first, last] = momentsOf(tm, t);
        std::tm copy = tm;
        const double wall = double(::timegm(&copy)) * 1000.0;
        for (const auto& [option, want] : {std::pair{UCAL_TZ_LOCAL_FORMER, first}, {UCAL_TZ_LOCAL_LATTER, last}}) {
            int32_t raw = 0, dst = 0;
            UErrorCode status = U_ZERO_ERROR;
            rules.getOffsetFromLocal(wall, option, option, raw, dst, status);
            if (U_FAILURE(status) || wall - raw - dst != double(want) * 1000.0)
                return "reading's offset " + std::to_string(raw + dst) + " for " + std::to_string(want);
        }
        return {};
    }

    /// Each moment in [from, to) the C library's offset or summer time
    /// changes at, found to the second (no two changes within a day).
    static std::vector<std::time_t> changes(std::time_t from, std::time_t to) {
        std::vector<std::time_t> out;
        const auto state = [](std::time_t t) {
            const std::tm tm = local(t);
            return std::pair{tm.tm_gmtoff, tm.tm_isdst};
        };
        auto before = state(from);
        for (std::time_t t = from + 86400; t < to; t += 86400) {
            const auto now = state(t);
            if (now == before) continue;
            std::time_t lo = t - 86400, hi = t; // state(lo) == before, state(hi) != before
            while (hi - lo > 1) {
                const std::time_t mid = lo + (hi - lo) / 2;
                (state(mid) == before ? lo : hi) = mid;
            }
            out.push_back(hi);
            before = now;
        }
        return out;
    }

private:
    std::optional<std::string> before_;
};

inline std::time_t utc(int y, int m, int d, int h = 0) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = m - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    return ::timegm(&tm);
}

} // namespace plyx::test

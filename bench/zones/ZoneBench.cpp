// A zone's first use and its offset lookups, the system's zones against
// ICU's own. First use counts everything a new zone costs: the file's
// status, its reading and the offsets made of it, then one lookup; each
// iteration asks for an identifier not asked before (copies of one zone
// file under new names), so nothing comes from the cache. "bytes" is what
// each new zone keeps.
#include "platform/time/SystemZones.h"

#include "platform/time/ZoneFile.h"
#include "platform/time/ZoneOffsets.h"

#include <benchmark/benchmark.h>

#include <unicode/basictz.h>
#include <unicode/timezone.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kZone = "Europe/Paris";
constexpr int kFirstUses = 2000;
constexpr double kJuly2026 = 1782907200000.0;

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A zone folder holding `count` copies of one system zone, as TZDIR,
// under names no run before used ("Bench/Run1/Zone0").
class CopiedZones {
public:
    explicit CopiedZones(int count) : dir_(fs::temp_directory_path() / ("plyx-zone-bench-" + std::to_string(::getpid()))) {
        static int run = 0;
        fs::remove_all(dir_);
        const std::string folder = "Bench/Run" + std::to_string(++run);
        fs::create_directories(dir_ / folder);
        const std::string bytes = readAll(fs::path("/usr/share/zoneinfo") / kZone);
        for (int i = 0; i < count; ++i) {
            ids.push_back(folder + "/Zone" + std::to_string(i));
            std::ofstream(dir_ / ids.back(), std::ios::binary) << bytes;
        }
        ::setenv("TZDIR", dir_.c_str(), 1);
    }
    ~CopiedZones() {
        ::unsetenv("TZDIR");
        fs::remove_all(dir_);
    }
    std::vector<std::string> ids;

private:
    fs::path dir_;
};

std::size_t heapInUse() { return mallinfo2().uordblks; }

void firstUseSystem(benchmark::State& state) {
    CopiedZones zones(kFirstUses);
    std::vector<std::unique_ptr<icu::TimeZone>> kept;
    kept.reserve(kFirstUses);
    const std::size_t before = heapInUse();
    std::size_t i = 0;
    for (auto _ : state) {
        auto zone = plyx::time::makeZone(zones.ids[i++]);
        int32_t raw = 0, dst = 0;
        UErrorCode status = U_ZERO_ERROR;
        zone->getOffset(kJuly2026, false, raw, dst, status);
        benchmark::DoNotOptimize(raw + dst);
        kept.push_back(std::move(zone));
    }
    state.counters["bytes"] = double(heapInUse() - before) / double(i);
}
BENCHMARK(firstUseSystem)->Iterations(kFirstUses)->Unit(benchmark::kMicrosecond);

void firstUseIcu(benchmark::State& state) {
    std::vector<std::unique_ptr<icu::TimeZone>> kept;
    kept.reserve(kFirstUses);
    const std::size_t before = heapInUse();
    for (auto _ : state) {
        std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(kZone));
        int32_t raw = 0, dst = 0;
        UErrorCode status = U_ZERO_ERROR;
        zone->getOffset(kJuly2026, false, raw, dst, status);
        benchmark::DoNotOptimize(raw + dst);
        kept.push_back(std::move(zone));
    }
    state.counters["bytes"] = double(heapInUse() - before) / double(kept.size());
}
BENCHMARK(firstUseIcu)->Iterations(kFirstUses)->Unit(benchmark::kMicrosecond);

// The steady state: one zone, lookups across a year of hours.
void offsets(benchmark::State& state, std::unique_ptr<icu::TimeZone> zone) {
    double at = kJuly2026;
    for (auto _ : state) {
        int32_t raw = 0, dst = 0;
        UErrorCode status = U_ZERO_ERROR;
        zone->getOffset(at, false, raw, dst, status);
        benchmark::DoNotOptimize(raw + dst);
        at += 3600000.0 * 37;
        if (at > kJuly2026 + 366 * 86400000.0) at = kJuly2026;
    }
}
void offsetsFromLocal(benchmark::State& state, std::unique_ptr<icu::TimeZone> zone) {
    auto* rules = dynamic_cast<icu::BasicTimeZone*>(zone.get());
    double at = kJuly2026;
    for (auto _ : state) {
        int32_t raw = 0, dst = 0;
        UErrorCode status = U_ZERO_ERROR;
        rules->getOffsetFromLocal(at, UCAL_TZ_LOCAL_FORMER, UCAL_TZ_LOCAL_LATTER, raw, dst, status);
        benchmark::DoNotOptimize(raw + dst);
        at += 3600000.0 * 37;
        if (at > kJuly2026 + 366 * 86400000.0) at = kJuly2026;
    }
}
BENCHMARK_CAPTURE(offsets, system, plyx::time::makeZone(kZone));
BENCHMARK_CAPTURE(offsets, icu, std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(kZone)));
BENCHMARK_CAPTURE(offsets, rule, plyx::time::makeZone(*plyx::time::environmentZoneId("CET-1CEST,M3.5.0,M10.5.0/3")));
BENCHMARK_CAPTURE(offsetsFromLocal, system, plyx::time::makeZone(kZone));
BENCHMARK_CAPTURE(offsetsFromLocal, icu, std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(kZone)));

// The offsets made straight from a file's bytes, without the cache or the file system.
void fromBytes(benchmark::State& state, std::string bytes) {
    for (auto _ : state) {
        const auto file = plyx::time::readZoneFile(bytes);
        const auto offsets = plyx::time::ZoneOffsets::fromFile(*file);
        benchmark::DoNotOptimize(offsets->at(kJuly2026).total());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

// A file of `count` transitions, standard and summer time by turns every
// six hours from 2000, in version 2 form.
std::string manyTransitions(int count) {
    std::string out;
    const auto u32 = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out += char(v >> shift & 0xFF);
    };
    const auto header = [&](std::uint32_t time, std::uint32_t type, std::uint32_t chars) {
        out += "TZif2";
        out += std::string(15, '\0');
        for (const std::uint32_t n : {0u, 0u, 0u, time, type, chars}) u32(n);
    };
    header(0, 1, 4);
    u32(0);
    out += std::string("\0\0UTC\0", 6);
    header(std::uint32_t(count), 2, 8);
    for (std::int64_t i = 0; i < count; ++i) {
        const std::uint64_t t = std::uint64_t(946684800 + i * 6 * 3600);
        u32(std::uint32_t(t >> 32));
        u32(std::uint32_t(t));
    }
    for (int i = 0; i < count; ++i) out += char(i % 2);
    u32(3600);
    out += std::string("\0\0", 2);
    u32(7200);
    out += std::string("\1\4", 2);
    out += std::string("AAA\0BBB\0", 8);
    out += "\nAAA-1BBB,M3.5.0,M10.5.0/3\n";
    return out;
}

BENCHMARK_CAPTURE(fromBytes, paris, readAll(fs::path("/usr/share/zoneinfo") / kZone))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(fromBytes, hundred_thousand_transitions, manyTransitions(100'000))->Unit(benchmark::kMillisecond);

} // namespace

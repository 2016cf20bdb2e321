// Wide JSON objects in the two stored forms that grow with the user's data:
// a placements file whose configuration has 100,000 keys, read whole; a
// usage log of 50,000 applications, to which the tracker adds a half minute
// (the whole read, change and write inside the suite's write lock); and the
// screen-time snapshot of a log of 100,000 applications. Each should take
// well under 200 ms; the same at a tenth of the width shows the cost grows
// with the size, not faster.
#include "platform/time/Time.h"
#include "shared/storage/SharedStorage.h"
#include "shared/stores/UsageLog.h"
#include "widgets/host/PlacementStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

using namespace plyx;

namespace {

const std::filesystem::path& benchFolder() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("plyx-bench-json-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        ::setenv("XDG_DATA_HOME", d.c_str(), 1);
        std::atexit([] { std::filesystem::remove_all(benchFolder()); });
        return d;
    }();
    return dir;
}

void BM_ReadPlacementsWithAWideConfiguration(benchmark::State& state) {
    const auto keys = int(state.range(0));
    const host::PlacementStore store(benchFolder() / ("placements-" + std::to_string(keys) + ".json"));
    host::Placement p{"A", "plyx.system.storage", 5, 5, "", coding::Json::object()};
    for (int i = 0; i < keys; ++i) p.configuration["key" + std::to_string(i)] = i;
    if (store.save({p})) state.SkipWithError("cannot write the placements file");
    for (auto _ : state) {
        const auto placed = store.load();
        if (placed.size() != 1 || placed[0].configuration.size() != std::size_t(keys))
            state.SkipWithError("the placements did not read back");
        benchmark::DoNotOptimize(placed);
    }
    state.counters["keys"] = keys;
}
BENCHMARK(BM_ReadPlacementsWithAWideConfiguration)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_AddAHalfMinuteToAWideUsageLog(benchmark::State& state) {
    benchFolder();
    const auto apps = int(state.range(0));
    const Date now = time::now();
    UsageLog::Store log;
    auto& today = log.days[UsageLog::dayFormat(now)];
    for (int i = 0; i < apps; ++i) today["Application " + std::to_string(i)] = 60;
    if (!UsageLog::save(log)) state.SkipWithError("cannot write the usage log");
    for (auto _ : state) {
        if (!UsageLog::add(30, "Application 7", now)) state.SkipWithError("the addition was refused");
    }
    state.counters["apps"] = apps;
}
BENCHMARK(BM_AddAHalfMinuteToAWideUsageLog)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_SnapshotOfAWideUsageLog(benchmark::State& state) {
    benchFolder();
    const auto apps = int(state.range(0));
    UsageLog::Store log;
    auto& today = log.days[UsageLog::dayFormat(time::now())];
    for (int i = 0; i < apps; ++i) today["Application " + std::to_string(i)] = 60 + i % 7;
    if (!UsageLog::save(log)) state.SkipWithError("cannot write the usage log");
    for (auto _ : state) {
        const auto snapshot = UsageLog::snapshot(480);
        if (!snapshot || snapshot->apps.size() != 3) state.SkipWithError("no snapshot");
        benchmark::DoNotOptimize(snapshot);
    }
    state.counters["apps"] = apps;
}
BENCHMARK(BM_SnapshotOfAWideUsageLog)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

// A render of the real program (`PlyxWidgets --render`) beside a free shared
// suite, and beside one whose write lock another program holds throughout.
// The render's samples are caches, given up at once when the suite is
// locked, so the second should cost about what the first does, well short of
// one wait for the lock (two seconds). Reports wall time per render.
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdlib>
#include <string>

namespace {

void BM_RenderBesideAWriteLock(benchmark::State& state) {
    const bool held = state.range(0) != 0;
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString();
    // The program's own private folders, given to it alone.
    const std::string command = "env XDG_DATA_HOME='" + root + "/data' XDG_CONFIG_HOME='" + root +
                                "/config' QT_QPA_PLATFORM=offscreen '" PLYX_WIDGETS_EXE
                                "' --render plyx.system.monitor --out '" + root + "/m.png' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return state.SkipWithError("the first render failed");
    const std::string suite = root + "/data/plyx/QK7R3XW2TJ.com.zelvanedesigns.plyx/defaults.sqlite";
    sqlite3* other = nullptr;
    if (held && (sqlite3_open(suite.c_str(), &other) != SQLITE_OK ||
                 sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)) {
        sqlite3_close(other);
        return state.SkipWithError("the suite could not be locked");
    }
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("a render failed");
            break;
        }
    if (other) {
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    state.SetLabel(held ? "write lock held" : "suite free");
}
BENCHMARK(BM_RenderBesideAWriteLock)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

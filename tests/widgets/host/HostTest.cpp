// The host as a user runs it: a separate process, its exit status, its output
// and the image it writes.
#include "tests/support/ProcessEnd.h"
#include "tests/support/SuiteLock.h"
#include "tests/support/TestSupport.h"
#include "tests/support/bus/PrivateBus.h"
#include "platform/base/FileLock.h"
#include "widgets/host/PlacementStore.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QImage>
#include <QProcess>
#include <QSet>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <utility>
#include <vector>

namespace {


struct Run {
    int status = -1;
    std::string out, err;
};

// The environment of a desktop session: it has a runtime folder; without
// one Qt adds a warning line of its own to standard error.
QProcessEnvironment sessionEnvironment() {
    static plyx::test::TempDir runtime;
    std::filesystem::permissions(runtime.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.path().string()));
    return env;
}

Run run(const QString& program, const QStringList& args, const std::vector<std::pair<QString, QString>>& extraEnv,
        int limitMs) {
    QProcess p;
    auto env = sessionEnvironment();
    for (const auto& [name, value] : extraEnv) env.insert(name, value);
    p.setProcessEnvironment(env);
    p.start(program, args);
    Run r;
    if (!p.waitForFinished(limitMs) || p.exitStatus() != QProcess::NormalExit) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.status = p.exitCode();
    r.out = p.readAllStandardOutput().toStdString();
    r.err = p.readAllStandardError().toStdString();
    return r;
}

Run host(const QStringList& args, const std::vector<std::pair<QString, QString>>& extraEnv = {},
         int limitMs = 60000) {
    return run(PLYX_WIDGETS_EXE, args, extraEnv, limitMs);
}

// Runs the host once for each set of arguments, all at once: each run is a
// process start, which a sanitizer build makes slow. A run that has not
// ended after the limit has status -1.
std::vector<Run> hosts(const std::vector<QStringList>& argsList, int limitMs = 90000) {
    std::vector<std::unique_ptr<QProcess>> started;
    for (const auto& args : argsList) {
        started.push_back(std::make_unique<QProcess>());
        started.back()->setProcessEnvironment(sessionEnvironment());
        started.back()->start(PLYX_WIDGETS_EXE, args);
    }
    std::vector<Run> runs(started.size());
    for (std::size_t i = 0; i < started.size(); ++i) {
        auto& p = *started[i];
        if (!p.waitForFinished(limitMs) || p.exitStatus() != QProcess::NormalExit) {
            p.kill();
            p.waitForFinished();
            continue;
        }
        runs[i] = {p.exitCode(), p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
    }
    return runs;
}

QString qs(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

// Runs a shell script as root of a private user and mount namespace, where a
// test may mount and bind files without touching the machine's own.
Run inPrivateMounts(const QString& script, const QStringList& args) {
    return run("unshare", QStringList{"-rm", "sh", "-c", script, "sh"} + args, {}, 60000);
}

bool privateMountsWork() { return inPrivateMounts("mount -t tmpfs tmpfs /mnt", {}).status == 0; }

// Runs `command` with a small file system mounted at `disk` and filled up,
// which holds a copy of `old` at `file` (a path inside it). After the
// command's own output, standard output says its status, "kept" when `file`
// is still byte for byte `old`, and the names in `file`'s folder. Status 9:
// the file system could not be made.
Run onAFullDisk(const std::filesystem::path& disk, const std::filesystem::path& old, const std::string& file,
                const QStringList& command) {
    std::filesystem::create_directories(disk);
    return inPrivateMounts(
        R"(disk=$1 old=$2 file=$1/$3; shift 3
           mount -t tmpfs -o size=256k tmpfs "$disk" && mkdir -p "${file%/*}" && cp "$old" "$file" || exit 9
           dd if=/dev/zero of="$disk/fill" bs=4096 2>/dev/null
           "$@"
           echo "status $?"
           cmp -s "$old" "$file" && echo kept
           ls "${file%/*}")",
        QStringList{qs(disk), qs(old), QString::fromStdString(file)} + command);
}

// How many different colours the image holds: a blank one has one.
int colourCount(const QImage& image) {
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) seen.insert(image.pixel(x, y));
    return seen.size();
}

// The desktop host on the test's private session bus, as a session starts it.
class RunningHost {
public:
    static constexpr const char* kService = "com.zelvanedesigns.plyx.widgets.Host";

    /// `log`, when given, gets what the host writes to standard error
    /// (otherwise a file of the host's own does).
    explicit RunningHost(const std::filesystem::path& log = {}) : log_(log.empty() ? own_.path() / "host.log" : log) {
        plyx::test::coreApp();
        process_.setProcessEnvironment(sessionEnvironment());
        process_.setStandardErrorFile(qs(log_));
        process_.start(PLYX_WIDGETS_EXE, {});
        process_.waitForStarted(60000);
        auto bus = QDBusConnection::sessionBus();
        // The name is the host's own while it runs: a host that has ended
        // is not waited for.
        ready_ = bus.isConnected() && plyx::test::spinUntil(
                                          [&] {
                                              return bus.interface()->isServiceRegistered(kService).value() ||
                                                     !running();
                                          },
                                          std::chrono::seconds(60)) &&
                 running();
    }
    ~RunningHost() {
        process_.kill();
        process_.waitForFinished();
    }
    bool ready() const { return ready_; }
    bool running() { return plyx::test::stillRunning(process_); }
    /// For a failure message: whether the host still runs, else how it
    /// ended, with the last lines it wrote.
    std::string how() { return plyx::test::howItEnded(process_, plyx::test::readFile(log_)); }
    /// Runs `change` while the host is stopped, so it sees the change's
    /// steps only as one.
    void whileStopped(const std::function<void()>& change) {
        ::kill(pid_t(process_.processId()), SIGSTOP);
        change();
        ::kill(pid_t(process_.processId()), SIGCONT);
    }

    /// Calls the host's Add over the bus, waiting at most `waitMs` for its answer.
    QDBusMessage add(const QString& config, int waitMs = 60000) {
        auto call = QDBusMessage::createMethodCall(kService, "/com/zelvanedesigns/plyx/widgets/Host", kService, "Add");
        call << QString("plyx.system.storage") << config << false << 0 << 0;
        return QDBusConnection::sessionBus().call(call, QDBus::Block, waitMs);
    }
    /// The id a successful Add gave, or "".
    std::string added(const QString& config = "") {
        const auto reply = add(config);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return reply.arguments().value(0).toString().toStdString();
    }

private:
    plyx::test::TempDir own_;
    std::filesystem::path log_;
    QProcess process_;
    bool ready_ = false;
};

// The command line as it runs where the session bus is not reached (ssh, a
// terminal started outside the session): it changes the file itself.
const std::vector<std::pair<QString, QString>> kNoBus = {
    {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus"}};

} // namespace

TEST(PlyxWidgetsHost, ListPrintsEveryWidgetOnOneLineInBundleOrder) {
    const auto r = host({"--list"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("plyx.system.monitor\tSystem\tsystemMedium\tCPU, memory and GPU load.\n"
                         "plyx.system.network\tNetwork\tsystemSmall\tAverage throughput since last refresh.\n"
                         "plyx.system.storage\tStorage\tsystemSmall\tDisk used, as a ring.\n"),
              std::string::npos)
        << r.out;
}

// The descriptions say what the widgets do on this desktop: the media ones
// follow whichever player the session runs.
TEST(PlyxWidgetsHost, ListDescribesTheWidgetsAsTheyWorkHere) {
    const auto r = host({"--list"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("plyx.nowplaying\tNow Playing\tsystemMedium\tWhat's playing in your media player.\n"
                         "plyx.remote\tRemote\tsystemSmall\tPlay, pause and skip in your media player.\n"),
              std::string::npos)
        << r.out;
}

TEST(PlyxWidgetsHost, RendersAWidgetIntoAPngOfTheOfferedSizeTimesTheRatio) {
    plyx::test::TempDir dir;
    struct Case {
        QStringList args;
        int width, height;
    };
    const Case cases[] = {
        // Defaults: a live timeline at the family's design size, ratio 2.
        {{"--render", "plyx.system.monitor"}, 688, 320},
        {{"--render", "plyx.system.storage", "--mode", "preview", "--dpr", "1"}, 160, 160},
        {{"--render", "plyx.system.network", "--mode", "placeholder", "--size", "200x180", "--dpr", "1.5",
          "--rendering-mode", "vibrant", "--config", R"({"surface":"glass"})"},
         300, 270},
        {{"--render", "plyx.system.monitor", "--mode", "snapshot", "--rendering-mode", "accented"}, 688, 320},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString out = QString::fromStdString((dir.path() / ("w" + std::to_string(n++) + ".png")).string());
        auto args = c.args;
        args << "--out" << out;
        SCOPED_TRACE(args.join(' ').toStdString());
        const auto r = host(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, out.toStdString() + "\n");
        QImage image(out);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), c.width);
        EXPECT_EQ(image.height(), c.height);
        EXPECT_GT(colourCount(image), 8) << "the image is blank";
    }
}

TEST(PlyxWidgetsHost, RenderProblemsEndWithStatusOneAndALineNamingThem) {
    plyx::test::TempDir dir;
    struct Case {
        QStringList args;
        const char* named;
    };
    const Case cases[] = {
        {{"--render", "plyx.no.such"}, "unknown widget kind \"plyx.no.such\""},
        {{"--render", "plyx.system.storage", "--config", R"({"surface":"Solid"})"}, "parameter \"surface\""},
        {{"--render", "plyx.system.storage", "--config", R"({"background":"glass"})"}, "unknown parameter"},
        {{"--render", "plyx.system.storage", "--config", "{oops"}, "not valid JSON"},
        {{"--render", "plyx.system.storage", "--mode", "live"}, "unknown mode \"live\""},
        {{"--render", "plyx.system.storage", "--size", "0x160"}, "bad size"},
        {{"--render", "plyx.system.storage", "--dpr", "nan"}, "bad device-pixel ratio"},
        {{"--render", "plyx.system.storage", "--size", "9000x100", "--dpr", "2"}, "image too large"},
        {{"--render", "plyx.system.storage", "--rendering-mode", "mono"}, "unknown rendering mode"},
        // Less than a pixel a side.
        {{"--render", "plyx.system.storage", "--size", "1e-300x1e-300"}, "image too small"},
        {{"--render", "plyx.system.storage", "--dpr", "4.9e-324"}, "image too small"},
        {{"--render", "plyx.system.storage", "--size", "0.5x160", "--dpr", "1"}, "image too small"},
        // Line breaks and huge inputs stay on one readable line.
        {{"--render", "plyx.system.storage", "--config", "{\"a\\nb\":1}"}, "unknown parameter \"a\\nb\""},
        {{"--render", "plyx.system.storage", "--mode", QString(100000, 'm')}, "unknown mode \"mmm"},
        {{"--render", QString("plyx.\n") + QString(5000, 'k')}, "unknown widget kind \"plyx.\\nkkk"},
    };
    std::vector<QStringList> argsList;
    std::vector<QString> outs;
    for (const auto& c : cases) {
        outs.push_back(QString::fromStdString((dir.path() / ("x" + std::to_string(outs.size()) + ".png")).string()));
        argsList.push_back(c.args + QStringList{"--out", outs.back()});
    }
    const auto runs = hosts(argsList);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const auto& r = runs[i];
        SCOPED_TRACE(argsList[i].join(' ').left(120).toStdString());
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(cases[i].named), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_LT(r.err.size(), 400u);
        EXPECT_FALSE(QImage(outs[i]).width() > 0) << "nothing is written on failure";
    }
}

TEST(PlyxWidgetsHost, AnEmptyFileNameEndsWithStatusOneAndALineSayingSo) {
    const auto empty = host({"--render", "plyx.system.storage", "--out", ""});
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.err, "PlyxWidgets: no file name after --out\n");
}

TEST(PlyxWidgetsHost, AMalformedCommandLineShowsTheUsage) {
    const std::vector<QStringList> argsList = {
        {"--list", "--render", "x"}, {"--bogus"}, {"--render"}, {"--add", "a", "--remove", "b"}, {"--at", "1,2"},
        {"--list", "--out", "x"}, {"--placed", "--config", "{}"}, {"stray"}};
    const auto runs = hosts(argsList);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(argsList[i].join(' ').toStdString());
        EXPECT_EQ(runs[i].status, 2);
        EXPECT_NE(runs[i].err.find("usage:"), std::string::npos) << runs[i].err;
    }
}

TEST(PlyxWidgetsHost, NumbersOnTheCommandLineReadWithAFullStopInEveryLocale) {
    // A locale that writes decimals with a comma, built into a private folder.
    plyx::test::TempDir locales;
    const std::string build = "localedef -i de_DE -f UTF-8 '" + (locales.path() / "de_DE.UTF-8").string() +
                              "' >/dev/null 2>&1";
    if (std::system(build.c_str()) != 0) GTEST_SKIP() << "cannot build a German locale here";

    plyx::test::TempDir dir;
    const QString out = QString::fromStdString((dir.path() / "comma.png").string());
    const auto r = host({"--render", "plyx.system.storage", "--mode", "preview", "--size", "100.5x80", "--dpr",
                         "1.5", "--out", out},
                        {{"LOCPATH", QString::fromStdString(locales.path().string())}, {"LC_ALL", "de_DE.UTF-8"}});
    ASSERT_EQ(r.status, 0) << r.err;
    const QImage image(out);
    EXPECT_EQ(image.width(), 151);
    EXPECT_EQ(image.height(), 120);
}

TEST(PlyxWidgetsHost, AFailedWriteExitsOneAndLeavesTheOldImage) {
    plyx::test::TempDir dir;
    // A device that is always full, as /dev/full is but made in the scratch
    // folder (never the machine's own node): nothing is written, and the
    // device stays one.
    const auto device = dir.path() / "full";
    const bool madeDevice = ::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) == 0;
    if (madeDevice) {
        const auto r = host({"--render", "plyx.system.storage", "--mode", "preview", "--out", qs(device)});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err.rfind("PlyxWidgets: cannot write " + device.string() + ": ", 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.out, "");
        struct stat st {};
        ASSERT_EQ(::lstat(device.c_str(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
        EXPECT_EQ(st.st_rdev, ::makedev(1, 7));
    }

    // A small file system filled up, with the last image in it.
    if (!privateMountsWork()) GTEST_SKIP() << "no private mount namespace here";
    const auto old = dir.path() / "old.png";
    ASSERT_EQ(host({"--render", "plyx.system.storage", "--mode", "preview", "--out", qs(old)}).status, 0);
    const auto disk = dir.path() / "small";
    const auto full =
        onAFullDisk(disk, old, "w.png", {PLYX_WIDGETS_EXE, "--render", "plyx.system.monitor", "--out", qs(disk / "w.png")});
    ASSERT_EQ(full.status, 0) << full.err;
    EXPECT_EQ(full.out, "status 1\nkept\nfill\nw.png\n") << "no half-written file is left either";
    EXPECT_NE(full.err.find("cannot write "), std::string::npos) << full.err;
    // The disk's own error, not the cancelling of the half-written file.
    EXPECT_NE(full.err.find(std::strerror(ENOSPC)), std::string::npos) << full.err;
    EXPECT_EQ(full.err.find("cancel"), std::string::npos) << full.err;
    EXPECT_EQ(std::count(full.err.begin(), full.err.end(), '\n'), 1) << full.err;
    if (!madeDevice) GTEST_SKIP() << "mknod is refused here: the full device was not tried";
}

TEST(PlyxWidgetsHost, ASuiteLockedByAnotherProgramDoesNotStallARender) {
    plyx::test::FreshStorage fresh;
    plyx::test::TempDir dir;
    const auto out = qs(dir.path() / "m.png");
    ASSERT_EQ(host({"--render", "plyx.system.monitor", "--out", out}).status, 0); // makes the suite
    const auto plyx = fresh.dataHome() / "plyx";
    plyx::test::SuiteLock lock(plyx / "QK7R3XW2TJ.com.zelvanedesigns.plyx" / "defaults.sqlite");

    const auto r = host({"--render", "plyx.system.monitor", "--out", out});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, out.toStdString() + "\n");
    // The processor sample went to the host's own defaults instead.
    EXPECT_TRUE(std::filesystem::exists(plyx / "com.zelvanedesigns.plyx.widgets" / "defaults.sqlite"));
}

// Another program writing the suite, its write lock held from before the
// render until after it: the render's samples are caches, given up at once,
// so it ends with the lock still held, and falls back to nothing. (How long
// it takes beside a free suite is bench_host's BM_RenderBesideAWriteLock.)
TEST(PlyxWidgetsHost, ARenderDoesNotWaitOnAnotherProgramsWriteLock) {
    plyx::test::FreshStorage fresh;
    plyx::test::TempDir dir;
    const auto out = qs(dir.path() / "m.png");
    const auto suite = fresh.dataHome() / "plyx" / "QK7R3XW2TJ.com.zelvanedesigns.plyx" / "defaults.sqlite";
    ASSERT_EQ(host({"--render", "plyx.system.monitor", "--out", out}).status, 0); // makes the suite

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(suite.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT OR REPLACE INTO kv (key, value) VALUES ('held', 1)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const auto r = host({"--render", "plyx.system.monitor", "--out", out});
    EXPECT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // What the other program wrote is in the file the path names: a busy
    // suite is not taken for a broken one and set aside.
    sqlite3* after = nullptr;
    ASSERT_EQ(sqlite3_open(suite.c_str(), &after), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(after, "SELECT value FROM kv WHERE key = 'held'", -1, &q, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_step(q), SQLITE_ROW);
    sqlite3_finalize(q);
    sqlite3_close(after);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, out.toStdString() + "\n");
    EXPECT_TRUE(QImage(out).width() > 0);
    // The samples stayed in the shared suite: no fallback to the host's own defaults.
    EXPECT_FALSE(std::filesystem::exists(fresh.dataHome() / "plyx" / "com.zelvanedesigns.plyx.widgets" / "defaults.sqlite"));
}

TEST(PlyxWidgetsHost, WithoutHomeTheSuiteLiesInTheAccountsHomeInPrivateFolders) {
    if (!privateMountsWork()) GTEST_SKIP() << "no private mount namespace here";
    plyx::test::TempDir dir;
    const auto home = dir.path() / "account";
    std::filesystem::create_directories(home);
    plyx::test::writeFile(dir.path() / "passwd", "root:x:0:0:root:" + home.string() + ":/bin/sh\n");
    const auto r = inPrivateMounts(
        R"(mount --bind "$1" /etc/passwd || exit 9
           exec env -u HOME -u XDG_DATA_HOME "$2" --render plyx.system.monitor --out "$3")",
        {qs(dir.path() / "passwd"), PLYX_WIDGETS_EXE, qs(dir.path() / "m.png")});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto suite = home / ".local" / "share" / "plyx" / "QK7R3XW2TJ.com.zelvanedesigns.plyx";
    EXPECT_TRUE(std::filesystem::exists(suite / "defaults.sqlite"));
    for (const auto& folder : {home / ".local", home / ".local" / "share", home / ".local" / "share" / "plyx", suite}) {
        struct stat st {};
        ASSERT_EQ(::stat(folder.c_str(), &st), 0) << folder;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
    }
}

TEST(PlyxWidgetsHost, AddPlacedAndRemoveChangeThePlacementsFileWithoutAHost) {
    const auto a = host({"--add", "plyx.system.storage", "--config", R"({"surface":"glass"})", "--at", "40,-60"});
    ASSERT_EQ(a.status, 0) << a.err;
    const std::string first = a.out.substr(0, a.out.size() - 1);
    EXPECT_EQ(first.size(), 36u) << a.out;
    const auto b = host({"--add", "plyx.system.monitor"});
    ASSERT_EQ(b.status, 0) << b.err;
    const std::string second = b.out.substr(0, b.out.size() - 1);

    auto placed = host({"--placed"});
    ASSERT_EQ(placed.status, 0) << placed.err;
    EXPECT_EQ(placed.out.rfind(first + "\tplyx.system.storage\t40,-60\t{\"surface\":\"glass\"}\n", 0), 0u) << placed.out;
    EXPECT_NE(placed.out.find(second + "\tplyx.system.monitor\t"), std::string::npos) << placed.out;

    EXPECT_EQ(host({"--remove", QString::fromStdString(first)}).status, 0);
    placed = host({"--placed"});
    EXPECT_EQ(placed.out.find(first), std::string::npos) << placed.out;
    EXPECT_NE(placed.out.find(second), std::string::npos) << placed.out;

    const auto again = host({"--remove", QString::fromStdString(first)});
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err, "PlyxWidgets: no placed widget \"" + first + "\"\n");
}

// A full home partition: placing a widget fails with the disk's own error,
// and the three placements already there stay byte for byte.
TEST(PlyxWidgetsHost, AnAddOnAFullDiskExitsOneAndKeepsThePlacements) {
    if (!privateMountsWork()) GTEST_SKIP() << "no private mount namespace here";
    plyx::test::TempDir dir;
    const auto before = dir.path() / "placements.json";
    for (const char* kind : {"plyx.system.storage", "plyx.system.monitor", "plyx.system.network"})
        ASSERT_EQ(host({"--add", kind}, {{"XDG_CONFIG_HOME", qs(dir.path() / "config")}}).status, 0);
    std::filesystem::copy_file(dir.path() / "config" / "plyx" / "placements.json", before);
    const auto disk = dir.path() / "small";
    const auto full = onAFullDisk(disk, before, "plyx/placements.json",
                                  {"env", "XDG_CONFIG_HOME=" + qs(disk), PLYX_WIDGETS_EXE, "--add",
                                   "plyx.system.storage", "--at", "5,5"});
    ASSERT_EQ(full.status, 0) << full.err;
    EXPECT_EQ(full.out, "status 1\nkept\nplacements.json\nplacements.json.lock\n") << "and no half-written copy";
    EXPECT_NE(full.err.find("placements.json: " + std::string(std::strerror(ENOSPC))), std::string::npos) << full.err;
    EXPECT_EQ(std::count(full.err.begin(), full.err.end(), '\n'), 1) << full.err;
}

// Padding goes before a symbol is checked, as it goes before it is fetched;
// the widget keeps the symbol as typed.
TEST(PlyxWidgetsHost, ATickerSymbolEndingInATabIsPlacedAsTyped) {
    const auto a = host({"--add", "plyx.stock", "--config", R"({"symbol":"msft\t"})"});
    ASSERT_EQ(a.status, 0) << a.err;
    const std::string id = a.out.substr(0, a.out.size() - 1);
    const auto placed = host({"--placed"});
    EXPECT_NE(placed.out.find(id + "\tplyx.stock\t"), std::string::npos) << placed.out;
    EXPECT_NE(placed.out.find(R"({"symbol":"msft\t"})"), std::string::npos) << placed.out;
    EXPECT_EQ(host({"--remove", QString::fromStdString(id)}).status, 0);
}

TEST(PlyxWidgetsHost, AddProblemsEndWithStatusOneAndALineAndPlaceNothing) {
    struct Case {
        QStringList args;
        const char* named;
    };
    const Case cases[] = {
        {{"--add", "plyx.no.such"}, "unknown widget kind \"plyx.no.such\""},
        {{"--add", "plyx.system.storage", "--config", "{oops"}, "not valid JSON"},
        {{"--add", "plyx.system.storage", "--config", R"({"surface":"Solid"})"}, "parameter \"surface\""},
        {{"--add", "plyx.system.storage", "--at", "12"}, "bad position \"12\""},
        {{"--add", "plyx.system.storage", "--at", "1.5,2"}, "bad position"},
        // X11 wraps a position past 16 bits: it would show at 31072,31072.
        {{"--add", "plyx.system.storage", "--at", "-100000,-100000"}, "bad position \"-100000,-100000\""},
        {{"--add", "plyx.system.storage", "--at", "16385,0"}, "bad position"},
        // Values of the right type that mean nothing.
        {{"--add", "plyx.clock.matrixSmall", "--config", R"({"city":"Mars/Olympus_Mons"})"},
         "\"city\" of ClockConfigIntent needs a time-zone identifier"},
        {{"--add", "plyx.weather.current", "--config", R"({"place":"Oslo"})"}, "\"place\" of WeatherConfigIntent needs a place"},
        {{"--add", "plyx.weather.current", "--config", R"({"place":"Oslo|91|10"})"}, "needs a place"},
        {{"--add", "plyx.stock", "--config", R"({"symbol":")" + QString(100, 'A') + "\"}"},
         "\"symbol\" of StockConfigIntent needs a market symbol"},
        {{"--add", "plyx.stock", "--config", R"({"symbol":")" + QString(120 * 1024, 'A') + "\"}"},
         "longer than 65536 bytes"},
        {{"--add", "plyx.stock.watchlist", "--config", R"({"symbol2":"A\nB"})"}, "needs a market symbol"},
        {{"--add", "plyx.countdown", "--config", R"({"target":1e308})"},
         "\"target\" of CountdownConfigIntent needs a date between the years 1 and 9999"},
        // Refused unread: too deep to walk, too long to take.
        {{"--add", "plyx.system.storage", "--config", "{\"surface\":" + QString(30000, '[') + QString(30000, ']') + "}"},
         "nested deeper than 48 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').left(120).toStdString());
        const auto r = host(c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_LE(r.err.size(), 400u) << "the offending value is cut";
    }
    EXPECT_EQ(host({"--placed"}).out, "");
}

// With no host running, placements made at once by separate processes all
// land: each reads and replaces the file under its lock, and each finds a
// spot none of the others took.
TEST(PlyxWidgetsHost, TwentyAddsAtOnceLeaveTwentyPlacements) {
    static plyx::test::TempDir runtime;
    std::filesystem::permissions(runtime.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", qs(runtime.path()));
    std::vector<std::unique_ptr<QProcess>> adds;
    for (int i = 0; i < 20; ++i) {
        adds.push_back(std::make_unique<QProcess>());
        adds.back()->setProcessEnvironment(env);
        adds.back()->start(PLYX_WIDGETS_EXE, {"--add", "plyx.system.storage"});
    }
    std::set<std::string> printed;
    for (auto& p : adds) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        printed.insert(p->readAllStandardOutput().trimmed().toStdString());
    }
    const auto placed = host({"--placed"});
    ASSERT_EQ(placed.status, 0) << placed.err;
    std::set<std::string> ids, corners;
    std::istringstream lines(placed.out);
    for (std::string line; std::getline(lines, line);) {
        const auto tab = line.find('\t'), tab2 = line.find('\t', tab + 1), tab3 = line.find('\t', tab2 + 1);
        ids.insert(line.substr(0, tab));
        corners.insert(line.substr(tab2 + 1, tab3 - tab2 - 1));
    }
    EXPECT_EQ(ids.size(), 20u) << placed.out;
    EXPECT_EQ(ids, printed) << "every id printed is placed";
    EXPECT_EQ(corners.size(), 20u) << placed.out;
}

// Any program on the session bus may call the host: what it hands over is
// held to the same limits as the command line, and the host lives on.
TEST(PlyxWidgetsHost, ADeepOrHugeConfigurationOverTheBusIsRefusedAndTheHostAnswersTheNextCall) {
    ASSERT_FALSE(plyx::test::privateBusAddress().empty());
    RunningHost desktop;
    ASSERT_TRUE(desktop.ready()) << desktop.how();
    auto add = [&](const QString& config) { return desktop.add(config); };
    const auto deep = add(R"({"surface":)" + QString(30000, '[') + QString(30000, ']') + "}");
    EXPECT_EQ(deep.type(), QDBusMessage::ErrorMessage);
    EXPECT_TRUE(deep.errorMessage().contains("nested deeper than 48 levels")) << deep.errorMessage().toStdString();
    const auto huge = add(R"({"surface":")" + QString(1 << 20, 'x') + "\"}");
    EXPECT_EQ(huge.type(), QDBusMessage::ErrorMessage);
    EXPECT_TRUE(huge.errorMessage().contains("longer than 65536 bytes")) << huge.errorMessage().toStdString();

    EXPECT_TRUE(desktop.running()) << desktop.how();
    const auto next = add(R"({"surface":"glass"})");
    ASSERT_EQ(next.type(), QDBusMessage::ReplyMessage) << next.errorMessage().toStdString();
    const auto id = next.arguments().value(0).toString().toStdString();
    EXPECT_EQ(id.size(), 36u);
    const auto placed = host({"--placed"});
    EXPECT_EQ(placed.out.rfind(id + "\tplyx.system.storage\t", 0), 0u) << placed.out;
    EXPECT_EQ(std::count(placed.out.begin(), placed.out.end(), '\n'), 1) << placed.out;
}

// A running host that is not reached over the bus: what the command line
// places and removes through the file stays so when the host next saves.
TEST(PlyxWidgetsHost, AddsAndRemovesMadeThroughTheFileSurviveTheRunningHostsNextSave) {
    ASSERT_FALSE(plyx::test::privateBusAddress().empty());
    RunningHost desktop;
    ASSERT_TRUE(desktop.ready()) << desktop.how();
    const auto beside = host({"--add", "plyx.system.monitor"}, kNoBus);
    ASSERT_EQ(beside.status, 0) << beside.err;
    const std::string besideId = beside.out.substr(0, beside.out.size() - 1);
    const std::string hostId = desktop.added();
    ASSERT_EQ(hostId.size(), 36u);
    const auto removed = host({"--remove", QString::fromStdString(hostId)}, kNoBus);
    ASSERT_EQ(removed.status, 0) << removed.err;
    const std::string last = desktop.added(R"({"surface":"glass"})");

    const auto placed = host({"--placed"});
    ASSERT_EQ(placed.status, 0) << placed.err;
    EXPECT_EQ(placed.out.rfind(besideId + "\tplyx.system.monitor\t", 0), 0u) << placed.out;
    EXPECT_EQ(placed.out.find(hostId), std::string::npos) << "removed beside the host: " << placed.out;
    EXPECT_NE(placed.out.find(last + "\tplyx.system.storage\t"), std::string::npos) << placed.out;
    EXPECT_EQ(std::count(placed.out.begin(), placed.out.end(), '\n'), 2) << placed.out;
}

// Another program holds the placements file while `--add` asks the running
// host: what the command prints is what happened. Held throughout, the host
// gives up, the command says why, and nothing is placed, even once the lock
// is let go; let go while the host waits, the widget may be placed, and then
// the command says so.
TEST(PlyxWidgetsHost, AnAddUnderAnotherProgramsLockSaysWhatTheHostDid) {
    ASSERT_FALSE(plyx::test::privateBusAddress().empty());
    RunningHost desktop;
    ASSERT_TRUE(desktop.ready()) << desktop.how();
    const auto file = plyx::host::PlacementStore::defaultFile();
    for (const bool letGoEarly : {false, true}) {
        SCOPED_TRACE(letGoEarly ? "let go while the host waits" : "held throughout");
        // The host holds the lock for a moment as it starts (its first
        // reading) and after each change: waited for, not raced.
        auto held = plyx::FileLock::acquire(file, std::chrono::seconds(30));
        ASSERT_TRUE(held);
        QProcess add;
        add.setProcessEnvironment(sessionEnvironment());
        add.start(PLYX_WIDGETS_EXE, {"--add", "plyx.system.storage"});
        ASSERT_TRUE(add.waitForStarted());
        if (letGoEarly) {
            add.waitForFinished(300); // a moment for the call to reach the host
            held.reset();
        }
        ASSERT_TRUE(add.waitForFinished(90000));
        held.reset();
        const std::string out = add.readAllStandardOutput().toStdString();
        const std::string err = add.readAllStandardError().toStdString();
        // A change after it: one the host had left waiting would land first.
        const std::string after = desktop.added();
        const auto placed = host({"--placed"});
        if (add.exitCode() == 0) {
            ASSERT_EQ(out.size(), 37u) << out;
            EXPECT_NE(placed.out.find(out.substr(0, 36) + "\tplyx.system.storage\t"), std::string::npos)
                << placed.out;
            EXPECT_EQ(std::count(placed.out.begin(), placed.out.end(), '\n'), 2) << placed.out;
        } else {
            EXPECT_EQ(add.exitCode(), 1);
            EXPECT_EQ(out, "");
            EXPECT_EQ(std::count(placed.out.begin(), placed.out.end(), '\n'), 1) << "nothing placed: " << placed.out;
            EXPECT_EQ(placed.out.rfind(after, 0), 0u) << placed.out;
        }
        if (!letGoEarly) {
            EXPECT_EQ(add.exitCode(), 1);
            EXPECT_NE(err.find("placements.json is held by another program"), std::string::npos) << err;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        }
        EXPECT_TRUE(desktop.running()) << desktop.how();
        // The next round starts from an empty desktop.
        for (const std::string& id : {after, out.size() == 37 ? out.substr(0, 36) : std::string()}) {
            if (!id.empty()) {
                EXPECT_EQ(host({"--remove", QString::fromStdString(id)}).status, 0);
            }
        }
    }
}

namespace {

// Runs the event loop until `done()` holds, or `ms` have passed; `done()`.
template <class F> bool waitFor(F done, int ms) {
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) plyx::test::spinOnce();
    return done();
}

// Lines of `log` holding `part`.
long linesWith(const std::filesystem::path& log, const std::string& part) {
    std::istringstream lines(plyx::test::readFile(log));
    long n = 0;
    for (std::string line; std::getline(lines, line);) n += line.find(part) != std::string::npos;
    return n;
}

// The ids `--placed` lists, in order.
std::vector<std::string> placedIds() {
    std::vector<std::string> ids;
    std::istringstream lines(host({"--placed"}).out);
    for (std::string line; std::getline(lines, line);) ids.push_back(line.substr(0, line.find('\t')));
    return ids;
}

} // namespace

// What another program leaves at the placements file's name while the host
// runs, when it is no small regular file (an endless device, a FIFO no one
// writes, a huge file) or lies in no folder at all: the host reads it
// without waiting, keeps the widgets it shows, answers on the bus at once
// and says so in a line or two. Its next change sets the thing aside and
// writes what it shows with the change.
TEST(PlyxWidgetsHost, WhatIsNoReadablePlacementsFileLeavesTheRunningHostAnsweringWithItsWidgets) {
    ASSERT_FALSE(plyx::test::privateBusAddress().empty());
    plyx::test::TempDir dir;
    const auto log = dir.path() / "host.log";
    RunningHost desktop(log);
    ASSERT_TRUE(desktop.ready()) << desktop.how();
    std::vector<std::string> shown = {desktop.added(), desktop.added()};
    ASSERT_EQ(placedIds(), shown);

    const auto file = plyx::host::PlacementStore::defaultFile();
    const auto folder = file.parent_path();
    const auto away = dir.path() / "away";
    // Each is made beside the file and renamed over it, as programs replace
    // files: the host never sees the file missing (which is no placements).
    const auto part = folder / "placements.json.part";
    struct Case {
        const char* name;
        std::function<void()> spoil, mend;
    };
    const Case cases[] = {
        {"a link to an endless device",
         [&] {
             std::filesystem::create_symlink(plyx::test::makeEndlessDevice(dir.path()), part);
             std::filesystem::rename(part, file);
         },
         {}},
        {"a FIFO",
         [&] {
             ASSERT_EQ(::mkfifo(part.c_str(), 0600), 0);
             std::filesystem::rename(part, file);
         },
         {}},
        {"a list of 100 MB",
         [&] {
             // Whole JSON, one huge configuration.
             plyx::test::writeFile(part, R"({"placements":[{"id":"X","kind":"plyx.system.storage","x":0,"y":0,)"
                                         R"("configuration":{"surface":")" +
                                             std::string(100 << 20, 's') + "\"}}]}");
             std::filesystem::rename(part, file);
         },
         {}},
        // Each swap in two steps is made while the host is stopped: a reading
        // between them would find no folder, which is no placements.
        {"a file in the folder's place",
         [&] {
             desktop.whileStopped([&] {
                 std::filesystem::rename(folder, away);
                 plyx::test::writeFile(folder, "not a folder");
             });
         },
         // The folder back, with a damaged file the next change sets aside.
         [&] {
             desktop.whileStopped([&] {
                 std::filesystem::remove(folder);
                 std::filesystem::rename(away, folder);
                 plyx::test::writeFile(file, "{\"placements\": [");
             });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const long readings = linesWith(log, "placements not read again");
        const auto logged = std::filesystem::file_size(log);
        c.spoil();
        ASSERT_TRUE(waitFor([&] { return linesWith(log, "placements not read again") > readings; }, 60000))
            << "the host read it and said so:\n" << plyx::test::readFile(log).substr(0, 2000);
        // The reading held nothing up: the next call is answered (a refusal
        // when the folder is gone, nowhere to write).
        const auto answer = desktop.add("", 30000);
        EXPECT_NE(answer.type(), QDBusMessage::InvalidMessage) << "no answer";
        EXPECT_TRUE(desktop.running()) << desktop.how();
        if (c.mend) {
            EXPECT_EQ(answer.type(), QDBusMessage::ErrorMessage);
            c.mend();
        } else {
            ASSERT_EQ(answer.type(), QDBusMessage::ReplyMessage) << answer.errorMessage().toStdString();
            shown.push_back(answer.arguments().value(0).toString().toStdString());
        }
        if (c.mend) shown.push_back(desktop.added());
        EXPECT_EQ(placedIds(), shown) << "every widget shown before is kept, with the new one";
        EXPECT_LT(std::filesystem::file_size(log) - logged, 2000u) << plyx::test::readFile(log).substr(0, 4000);
        // What was set aside goes: the next case starts from a good file.
        for (const auto& e : std::filesystem::directory_iterator(folder))
            if (e.path().filename().string().starts_with("placements.json.unreadable-")) std::filesystem::remove(e.path());
    }
}

// Placements a file brings that the host cannot show as they are: one line
// for each kind of problem, quoting the first short, however many there are.
TEST(PlyxWidgetsHost, ManyBadPlacementsLogOneShortLineForEachKindOfProblem) {
    ASSERT_FALSE(plyx::test::privateBusAddress().empty());
    plyx::test::TempDir dir;
    const auto log = dir.path() / "host.log";
    std::string list = R"({"placements":[)";
    for (int i = 0; i < 3000; ++i)
        list += R"({"id":"U)" + std::to_string(i) + R"(","kind":"plyx.no.such.)" + std::string(i ? 10 : 5000, 'k') +
                R"(","x":0,"y":0},)";
    for (int i = 0; i < 3; ++i)
        list += R"({"id":"C)" + std::to_string(i) + R"(","kind":"plyx.system.storage","x":0,"y":0,)"
                R"("configuration":{"surface":")" + std::string(i ? 10 : 5000, 'c') + "\"}},";
    list.back() = ']';
    list += "}";
    plyx::test::writeFile(plyx::host::PlacementStore::defaultFile(), list);
    RunningHost desktop(log);
    ASSERT_TRUE(desktop.ready()) << desktop.how();
    ASSERT_EQ(desktop.add("", 30000).type(), QDBusMessage::ReplyMessage) << "the host answers";
    EXPECT_EQ(linesWith(log, "has an unknown kind"), 1) << plyx::test::readFile(log).substr(0, 4000);
    EXPECT_EQ(linesWith(log, "has an unknown kind plyx.no.such.kkk"), 1);
    EXPECT_EQ(linesWith(log, "(and 2999 more)"), 1);
    EXPECT_EQ(linesWith(log, "has a bad configuration"), 1);
    EXPECT_EQ(linesWith(log, "(and 2 more)"), 1);
    EXPECT_LT(std::filesystem::file_size(log), 2000u) << plyx::test::readFile(log).substr(0, 4000);
    std::filesystem::remove(plyx::host::PlacementStore::defaultFile());
}

namespace {

// A placements list of `count` placements of an unknown kind (so a host
// shows no window for them) on one line, each `item` with its number; when
// `fill` is given, as many as fit in that many bytes instead.
std::string longList(const char* item, std::size_t count, std::size_t fill = 0) {
    std::string text = "{\"placements\":[";
    char buffer[160];
    for (std::size_t i = 0; fill ? true : i < count; ++i) {
        const int n = std::snprintf(buffer, sizeof buffer, item, i);
        if (fill && text.size() + std::size_t(n) + 3 > fill) break;
        if (i) text += ',';
        text.append(buffer, std::size_t(n));
    }
    return text + "]}";
}

// The names in `folder`, and what its regular files hold (a long one by its
// length and a hash of its bytes, so a failure prints a line).
std::map<std::string, std::string> folderContents(const std::filesystem::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        std::string held = "(not a file)";
        if (e.is_regular_file() && !e.is_symlink()) {
            held = plyx::test::readFile(e.path());
            if (held.size() > 200)
                held = std::to_string(held.size()) + " bytes, hashed " + std::to_string(std::hash<std::string>{}(held));
        }
        out[e.path().filename().string()] = held;
    }
    return out;
}

} // namespace

// A list of some 221,000 placements, under the bound a reading takes, gets
// one more, from the command line and from a running host: the file is
// written so that it reads again, or, when even one line would pass the
// bound, the change is refused with the reason and the file stays byte for
// byte. The host answers either way.
TEST(PlyxWidgetsHost, AChangeBesideAListNearTheBoundLeavesAFileThatReadsAgainOrNone) {
    ASSERT_FALSE(plyx::test::privateBusAddress().empty());
    const auto file = plyx::host::PlacementStore::defaultFile();
    const std::size_t bound = plyx::host::PlacementStore::kFileLimit;
    struct Case {
        const char* name;
        std::string list;
        bool fits;
    };
    const Case cases[] = {
        // Laid out for people it would take twice the room.
        {"room on one line",
         longList(R"({"id":"P%06zu","kind":"plyx.no.such","x":1,"y":2,"configuration":{}})", 221000), true},
        // Written back, each gains its empty configuration: past the bound.
        {"at the bound", longList(R"({"id":"P%06zu","kind":"plyx.no.such","x":1,"y":2})", 0, bound), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LE(c.list.size(), bound);
        ASSERT_GT(c.list.size(), bound * 3 / 4);
        std::size_t count = 0;
        for (auto at = c.list.find("\"id\""); at != std::string::npos; at = c.list.find("\"id\"", at + 1)) ++count;
        ASSERT_GT(count, 200000u);
        for (const bool running : {false, true}) {
            SCOPED_TRACE(running ? "a running host" : "the command line");
            plyx::test::writeFile(file, c.list);
            std::optional<RunningHost> desktop;
            std::string problem;
            if (running) {
                desktop.emplace();
                ASSERT_TRUE(desktop->ready()) << desktop->how();
                // A deadline only to end a hung host: the answer comes at once.
                const auto answer = desktop->add("", 60000);
                ASSERT_EQ(answer.type(), c.fits ? QDBusMessage::ReplyMessage : QDBusMessage::ErrorMessage)
                    << answer.errorMessage().toStdString();
                problem = answer.errorMessage().toStdString();
            } else {
                const auto added = host({"--add", "plyx.system.storage"}, kNoBus);
                ASSERT_EQ(added.status, c.fits ? 0 : 1) << added.err;
                problem = added.err;
            }
            std::string why;
            const auto read = plyx::host::PlacementStore(file).peek(&why);
            ASSERT_TRUE(read) << why;
            if (c.fits) {
                EXPECT_EQ(read->size(), count + 1);
                EXPECT_LE(std::filesystem::file_size(file), bound);
            } else {
                EXPECT_NE(problem.find("cannot write " + file.string() + ": " + std::to_string(count + 1) +
                                       " placements take more than the " + std::to_string(bound) +
                                       " bytes a reading takes"),
                          std::string::npos)
                    << problem;
                EXPECT_TRUE(plyx::test::readFile(file) == c.list) << "not byte for byte";
            }
            if (desktop) {
                EXPECT_TRUE(desktop->running()) << desktop->how();
            }
            for (const auto& [name, bytes] : folderContents(file.parent_path())) {
                EXPECT_FALSE(name.starts_with("placements.json.unreadable-")) << name << " set aside";
            }
        }
    }
    std::filesystem::remove(file);
}

// Listing only reads: a damaged or hostile file, or one whose placements
// share an id, is left as it is, nothing is set aside, and no lock is made.
TEST(PlyxWidgetsHost, PlacedChangesNothingOnDisk) {
    plyx::test::TempDir scratch;
    const auto device = plyx::test::makeEndlessDevice(scratch.path());
    const auto file = plyx::host::PlacementStore::defaultFile();
    const auto folder = file.parent_path();
    struct Case {
        const char* name;
        std::function<void()> make;
        int status;
        std::string out;
    };
    const Case cases[] = {
        {"a damaged file", [&] { plyx::test::writeFile(file, "{\"placements\": [{\"id\": \""); }, 1, ""},
        {"a file past the bound",
         [&] {
             plyx::test::writeFile(file, "{\"placements\":[]}");
             std::filesystem::resize_file(file, plyx::host::PlacementStore::kFileLimit + 1);
         },
         1, ""},
        {"a link to an endless device", [&] { std::filesystem::create_symlink(device, file); }, 1, ""},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, 1, ""},
        // Listed as stored: ids made up here would name nothing.
        {"a shared id",
         [&] {
             plyx::test::writeFile(file, R"({"placements":[{"id":"A","kind":"plyx.no.such","x":1,"y":2},)"
                                         R"({"id":"A","kind":"plyx.no.such","x":3,"y":4}]})");
         },
         0, "A\tplyx.no.such\t1,2\t{}\nA\tplyx.no.such\t3,4\t{}\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        c.make();
        const auto before = folderContents(folder);
        const auto placed = host({"--placed"});
        EXPECT_EQ(placed.status, c.status) << placed.err;
        EXPECT_EQ(placed.out, c.out);
        if (c.status) {
            EXPECT_NE(placed.err.find(file.string()), std::string::npos) << placed.err;
            EXPECT_EQ(std::count(placed.err.begin(), placed.err.end(), '\n'), 1) << placed.err;
        }
        EXPECT_EQ(folderContents(folder), before);
    }
    std::filesystem::remove_all(folder);
}

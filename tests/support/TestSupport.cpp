/*
 * Implements the scoped helpers the header declares: each constructor changes one piece of
 * process-wide state (a folder, an environment variable, the numeric locale, the umask, or the
 * file size limit with SIGXFSZ handling) and its destructor puts back what it found. Temporary
 * folders and the compiled locale go under PLYX_TEST_TMP when it is set and not empty, else under
 * the system's temporary folder. The node helpers make FIFOs, folders and device nodes for tests,
 * and returnsWithoutAWriter runs a read on a thread of its own and releases it if it blocks.
 */
#include "tests/support/TestSupport.h"

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace plyx::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
    // Names join the pid and a process-wide counter, so two TempDirs in process 4242 get t4242-0
    // and then t4242-1.
    static std::atomic<int> counter{0};
    const char* root = std::getenv("PLYX_TEST_TMP");
    const fs::path base = root && *root ? fs::path(root) : fs::temp_directory_path();
    path_ = base / ("t" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Clears a leftover from an earlier process that had the same pid.
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TempDir::~TempDir() {
    // The error_code form keeps a failed removal from throwing out of a destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

ScopedEnv::ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
    // Read before the change, so the destructor can restore it; a variable that was unset leaves
    // old_ empty and is unset again.
    if (const char* v = std::getenv(name_.c_str())) old_ = v;
    if (value) ::setenv(name_.c_str(), value->c_str(), 1);
    else ::unsetenv(name_.c_str());
}

ScopedEnv::~ScopedEnv() {
    if (old_) ::setenv(name_.c_str(), old_->c_str(), 1);
    else ::unsetenv(name_.c_str());
}

namespace {

constexpr const char* kCommaLocale = "de_DE.UTF-8";

bool numbersUseComma() {
    const std::lconv* conv = std::localeconv();
    // decimal_point follows the current LC_NUMERIC, so this reads "," only once a comma locale has
    // taken.
    return conv && conv->decimal_point && std::string(conv->decimal_point) == ",";
}

// The locale compiled once per test process into its temporary folder; the
// C library looks there too while LOCPATH names it.
bool buildCommaLocale() {
    // The static lambda runs once per process: later calls get the same answer, a failed first
    // build included, without running localedef again.
    static const bool built = [] {
        const char* root = std::getenv("PLYX_TEST_TMP");
        const fs::path folder = fs::path(root && *root ? root : fs::temp_directory_path().c_str()) / "locales";
        std::error_code ec;
        fs::create_directories(folder, ec);
        const std::string command = "localedef -c -i de_DE -f UTF-8 '" + (folder / kCommaLocale).string() +
                                    "' >/dev/null 2>&1";
        // Success is judged by the compiled locale existing, not by localedef's output, which is
        // discarded.
        if (std::system(command.c_str()) == -1 || !fs::exists(folder / kCommaLocale)) return false;
        ::setenv("LOCPATH", folder.c_str(), 1);
        return true;
    }();
    return built;
}

} // namespace

ScopedCommaDecimals::ScopedCommaDecimals() {
    // A null locale name only queries the current one, which is saved before anything changes.
    if (const char* now = std::setlocale(LC_NUMERIC, nullptr)) old_ = now;
    // The installed locale is tried first; the build, and a second try, happen only when that
    // fails.
    if (!std::setlocale(LC_NUMERIC, kCommaLocale) && buildCommaLocale()) std::setlocale(LC_NUMERIC, kCommaLocale);
    // Judged from the decimal point actually in effect, not from what setlocale returned.
    active_ = numbersUseComma();
}

// Falls back to "C" when the old name could not be read.
ScopedCommaDecimals::~ScopedCommaDecimals() { std::setlocale(LC_NUMERIC, old_.empty() ? "C" : old_.c_str()); }

// umask returns the previous mask, so one call both sets the new one and saves the old.
ScopedUmask::ScopedUmask(mode_t mask) : old_(::umask(mask)) {}

ScopedUmask::~ScopedUmask() { ::umask(old_); }

// dir_ is declared before env_, so the folder exists when env_ points at it, and env_ is destroyed
// first, restoring the variable before the folder goes.
FreshStorage::FreshStorage() : env_("XDG_DATA_HOME", dir_.path().string()) {}

ScopedFileSizeLimit::ScopedFileSizeLimit(std::size_t bytes) {
    // Ignored before the limit drops, so a write past it fails with EFBIG instead of ending the
    // process.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit changes; keeping the hard one lets the destructor raise it back without
    // privileges.
    oldSoft_ = limit.rlim_cur;
    limit.rlim_cur = bytes;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("cannot limit the file size");
}

ScopedFileSizeLimit::~ScopedFileSizeLimit() {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = oldSoft_;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // The handler comes back only after the limit is restored.
    std::signal(SIGXFSZ, oldHandler_);
}

SpecialFiles makeSpecialFiles(const fs::path& dir) {
    SpecialFiles made;
    // The FIFO is required; failing to make it ends the call with an exception.
    if (::mkfifo((dir / "fifo").c_str(), 0600) != 0) throw std::runtime_error("cannot make a FIFO in " + dir.string());
    made.kinds.push_back({"FIFO", dir / "fifo", "is not a regular file"});
    // writeFile creates the folder, so it is left holding a file.
    writeFile(dir / "folder" / "inside", "kept");
    made.kinds.push_back({"folder", dir / "folder", "is a folder, not a file"});
    const auto device = dir / "null";
    // Making a character device usually needs root; a refusal only leaves device false and the
    // kind out of the list.
    made.device = ::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
    if (made.device) made.kinds.push_back({"character device", device, "is not a regular file"});
    return made;
}

std::optional<NodeIdentity> nodeIdentity(const fs::path& p) {
    struct stat st {};
    // lstat describes a link itself, not what it points to.
    if (::lstat(p.c_str(), &st) != 0) return std::nullopt;
    return NodeIdentity{st.st_ino, st.st_mode, st.st_rdev};
}

fs::path makeEndlessDevice(const fs::path& dir) {
    const auto node = dir / "zero";
    // A FIFO stands in when mknod is refused; only both failing throws.
    if (::mknod(node.c_str(), S_IFCHR | 0666, ::makedev(1, 5)) != 0 && ::mkfifo(node.c_str(), 0600) != 0)
        throw std::runtime_error("cannot make a device or a FIFO in " + dir.string());
    return node;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool returnsWithoutAWriter(const fs::path& fifo, const std::function<void()>& read) {
    // On its own thread, so a read blocked on the FIFO cannot hold up the test.
    auto reading = std::async(std::launch::async, read);
    // Only this first wait of 20 seconds decides the result; waiting past it just releases the
    // reader.
    const bool returned = reading.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    // A reader that opens the FIFO again waits again: let it go each time.
    while (reading.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
        // A non-blocking open for writing succeeds only while the FIFO has a reader; opening and
        // closing it lets a reader waiting in open go on and then see end of file.
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) ::close(writer);
    }
    // Rethrows any exception that read threw.
    reading.get();
    return returned;
}

void writeFile(const fs::path& p, const std::string& content) {
    fs::create_directories(p.parent_path());
    // trunc replaces a whole existing file rather than writing over its start.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << content;
}

std::optional<fs::path> artifactsDir() {
    const char* d = std::getenv("PLYX_TEST_ARTIFACTS");
    if (!d || !*d) return std::nullopt;
    fs::path p(d);
    std::error_code ec;
    // A failure to create is ignored; the path is returned anyway.
    fs::create_directories(p, ec);
    return p;
}

} // namespace plyx::test

#pragma once
// What a test says of a program it started and expected to keep running:
// whether it still runs, else how it ended, with the last lines it wrote.
#include <QProcess>

#include <cstring>
#include <string>

namespace plyx::test {

/// Whether `p` still runs. A process that ended is noticed here, without
/// waiting for the event loop to hand over its end.
inline bool stillRunning(QProcess& p) { return p.state() != QProcess::NotRunning && !p.waitForFinished(0); }

/// The last `count` lines of `text`.
inline std::string lastLines(const std::string& text, int count) {
    std::size_t from = text.size();
    if (from > 0 && text[from - 1] == '\n') --from;
    while (count-- > 0 && from > 0) {
        const auto nl = text.rfind('\n', from - 1);
        if (nl == std::string::npos) return text;
        from = nl;
    }
    return from < text.size() && text[from] == '\n' ? text.substr(from + 1) : text.substr(from);
}

/// "still running", "exited with status N" or "ended by signal N (name)",
/// then the last lines of `output` (what the program wrote).
inline std::string howItEnded(QProcess& p, const std::string& output, int lines = 20) {
    std::string how;
    if (stillRunning(p)) how = "still running";
    else if (p.exitStatus() == QProcess::CrashExit)
        // Here the exit code is the number of the signal that ended it.
        how = "ended by signal " + std::to_string(p.exitCode()) + " (" + ::strsignal(p.exitCode()) + ")";
    else how = "exited with status " + std::to_string(p.exitCode());
    return how + "; its last lines:\n" + lastLines(output, lines);
}

} // namespace plyx::test

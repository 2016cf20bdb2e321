#pragma once
// The real KWin as a Wayland compositor without a screen (kwin_wayland
// --virtual), on a socket in a temporary runtime folder and on the test's
// session bus, stopped with the value. WAYLAND_DISPLAY and XDG_RUNTIME_DIR
// point at it while it lives.
#include "tests/support/TestSupport.h"

#include <QProcess>
#include <QTemporaryDir>

#include <optional>
#include <string>

namespace plyx::test {

class KWinCompositor {
public:
    KWinCompositor();
    ~KWinCompositor();
    KWinCompositor(const KWinCompositor&) = delete;
    KWinCompositor& operator=(const KWinCompositor&) = delete;

    /// Whether KWin listens on its socket and is on the session bus; else
    /// `problem()` says why.
    bool ok() const { return problem_.empty(); }
    const std::string& problem() const { return problem_; }
    /// The end of what KWin printed, for a failing test to show.
    std::string log() const;

private:
    QTemporaryDir dir_;
    QProcess kwin_;
    std::string problem_;
    // Pointed at this compositor while it runs, as they were afterwards.
    std::optional<ScopedEnv> runtimeDirEnv_, displayEnv_;
};

} // namespace plyx::test

#pragma once
// An X server of the test's own (Xvfb, or another X server such as Xephyr),
// started on a display number it picks itself, so parallel tests never race
// for one, and stopped when the value goes. The server is also told to end
// with the thread that started it, so a test that crashes, or one that keeps
// its server for the whole process, leaves no display behind holding a number.
#include "tests/support/ChildProcess.h"

#include <QString>
#include <QStringList>

#include <cstdlib>

namespace plyx::test {

class XServer {
public:
    /// Xvfb with one screen of `screen` ("WxHxDepth").
    explicit XServer(const QString& screen = "1600x1000x24") : XServer("Xvfb", {"-screen", "0", screen}) {}
    /// `program` with `args`, besides the two every server here is given:
    /// -displayfd 1 (it writes the number of the display it took) and
    /// -nolisten tcp.
    XServer(const QString& program, const QStringList& args) {
        server_.start(program, QStringList{"-displayfd", "1"} + args + QStringList{"-nolisten", "tcp"});
        if (!server_.waitForStarted(10000) || !server_.waitForReadyRead(20000)) return;
        display_ = ":" + QString::fromUtf8(server_.readLine()).trimmed();
        ::setenv("DISPLAY", display_.toUtf8().constData(), 1);
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    /// ":N", set as DISPLAY for this process and what it starts; empty when
    /// no server could be started.
    const QString& display() const { return display_; }

private:
    ScopedProcess server_;
    QString display_;
};

} // namespace plyx::test

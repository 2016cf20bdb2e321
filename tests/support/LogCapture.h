#pragma once
// The log lines written while it lives, from any thread. Header only.
#include <QString>
#include <QtGlobal>

#include <mutex>
#include <string>

namespace plyx::test {

class LogCapture {
public:
    LogCapture() {
        std::lock_guard lock(mutex());
        lines().clear();
        previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& msg) {
            std::lock_guard lock(mutex());
            lines() += msg.toStdString() + "\n";
        });
    }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Everything written so far, a line each.
    std::string text() const {
        std::lock_guard lock(mutex());
        return lines();
    }
    bool contains(const std::string& part) const { return text().find(part) != std::string::npos; }

private:
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    static std::string& lines() {
        static std::string l;
        return l;
    }
    QtMessageHandler previous_ = nullptr;
};

} // namespace plyx::test

#pragma once
// The desktop host's changes, each run to its end: they report when the
// placements file has changed (or why it has not), which may be later than
// the call when another program holds the file. Header only: the tests and
// benchmarks that use it link the host.
#include "widgets/host/DesktopHost.h"

#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace plyx::test {

/// How long a change may take at most before it counts as lost.
inline constexpr int kChangeLimitMs = 30000;

/// Places a widget: its id, or nothing with `error` set.
inline std::optional<std::string> placeNow(host::DesktopHost& h, const std::string& kind, std::optional<QPoint> at,
                                           std::string* error, const std::string& configJson = "") {
    auto ended = std::make_shared<std::optional<std::pair<std::optional<std::string>, std::string>>>();
    h.add(kind, configJson, at, [ended](const std::optional<std::string>& id, const std::string& problem) {
        *ended = std::pair(id, problem);
    });
    if (!QTest::qWaitFor([&] { return ended->has_value(); }, kChangeLimitMs)) {
        if (error) *error = "the host never said whether it placed the widget";
        return std::nullopt;
    }
    if (error) *error = (*ended)->second;
    return (*ended)->first;
}

/// Removes a placed widget: whether the file now lacks it.
inline bool removeNow(host::DesktopHost& h, const std::string& id, std::string* error = nullptr) {
    auto ended = std::make_shared<std::optional<std::pair<bool, std::string>>>();
    h.remove(id, [ended](bool removed, const std::optional<std::string>& problem) {
        *ended = std::pair(removed, problem.value_or(""));
    });
    if (!QTest::qWaitFor([&] { return ended->has_value(); }, kChangeLimitMs)) return false;
    if (error) *error = (*ended)->second;
    return (*ended)->first;
}

/// Gives a placed widget new configuration values: whether they were saved.
inline bool configureNow(host::DesktopHost& h, const std::string& id, const intents::Json& values,
                         std::string* error = nullptr) {
    auto ended = std::make_shared<std::optional<std::optional<std::string>>>();
    h.configure(id, values, [ended](const std::optional<std::string>& problem) { *ended = problem; });
    if (!QTest::qWaitFor([&] { return ended->has_value(); }, kChangeLimitMs)) return false;
    if (error) *error = (*ended)->value_or("");
    return !ended->value();
}

} // namespace plyx::test

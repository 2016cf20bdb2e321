#pragma once
// The system's zone database: the compiled zone files the C library reads,
// under $TZDIR when set, else /usr/share/zoneinfo, kept current by the
// distribution. Zones are made from there first; ICU's own data, older than
// the system's, only stands in for an identifier the system lacks.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class TimeZone;
U_NAMESPACE_END

namespace plyx::time {

/// The folder of the system's zone files.
std::filesystem::path zoneDirectory();

/// A new zone for `zoneId`, owned by the caller: the system's rules when it
/// has a file for the identifier, else ICU's, else those of a POSIX TZ rule
/// ("JST-9", "CET-1CEST,M3.5.0,M10.5.0/3") read as the C library reads TZ;
/// ICU's unknown zone (UTC, "Etc/Unknown") when none of them knows it.
/// A file that breaks the format counts as none. A zone file is read once and read
/// again when it changes (looked at no more than every few seconds).
std::unique_ptr<icu::TimeZone> makeZone(const std::string& zoneId);

/// Whether the system has a readable zone file for `zoneId`.
bool systemHasZone(const std::string& zoneId);

/// The identifier `makeZone` reads as the POSIX TZ rule `rule`: the rule
/// itself, or where ICU has a zone of that name ("GMT+3"), the same rule
/// written so that it has none ("<GMT>+3"). Nothing when it is not a rule.
std::optional<std::string> posixRuleZoneId(const std::string& rule);

/// Every zone identifier the system's database holds, sorted, without the
/// "posix/" and "right/" copies of the tree.
std::vector<std::string> systemZoneIdentifiers();

} // namespace plyx::time

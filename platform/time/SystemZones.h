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

/// A new zone for the zone name `zoneId`, owned by the caller: the system's
/// rules when it has a file for the name, else ICU's (custom offsets such as
/// "GMT+05:30" included, as ICU reads them), else, for an identifier
/// `environmentZoneId` gave, the zone TZ gave; ICU's unknown zone (UTC,
/// "Etc/Unknown") when none of them knows it. A name is never read as a
/// POSIX rule: calendars, clocks and settings name zones, and "UTC+11" as a
/// rule would be eleven hours west of UTC. A file that breaks the format
/// counts as none. A zone file is read once and read again when it changes
/// (looked at no more than every few seconds).
std::unique_ptr<icu::TimeZone> makeZone(const std::string& zoneId);

/// Whether the system has a readable zone file for `zoneId`.
bool systemHasZone(const std::string& zoneId);

/// What the TZ variable holds when it names no zone, read as the C library
/// reads it, with or without a leading ':': the path of a zone file (outside
/// the zone folder; its identifier is the path) or a POSIX TZ rule ("JST-9",
/// "CET-1CEST,M3.5.0,M10.5.0/3"; its identifier is `posixRuleZoneId`'s).
/// The identifier, which `makeZone` makes from then on; nothing when `tz` is
/// neither, or the file is missing or breaks the format. `makeZone` knows
/// the identifier of the process's own TZ even where no one asked for it.
std::optional<std::string> environmentZoneId(const std::string& tz);

/// Whether `zoneId` is one `environmentZoneId` gave: a zone of TZ's that no
/// zone name stands for.
bool isEnvironmentZoneId(const std::string& zoneId);

/// The identifier `environmentZoneId` gives the POSIX TZ rule `rule`: the
/// rule itself, or where ICU has a zone of that name ("GMT+3"), the same
/// rule written so that it has none ("<GMT>+3"). Nothing when it is not a rule.
std::optional<std::string> posixRuleZoneId(const std::string& rule);

/// Every zone identifier the system's database holds, sorted, without the
/// "posix/" and "right/" copies of the tree.
std::vector<std::string> systemZoneIdentifiers();

} // namespace plyx::time

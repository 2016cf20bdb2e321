#pragma once
// The rules of one compiled zone file, the binary form the C library reads
// (tzfile(5), versions 1 to 4), as an ICU zone: every transition the file
// lists, then the yearly rule of its closing TZ string for the times after.
#include <memory>
#include <string>
#include <string_view>

#include <unicode/basictz.h>

namespace plyx::time {

/// The zone `bytes` describe, named `zoneId`; nothing when they are not a
/// zone file. Offsets read as ICU splits them: a daylight-saving type is the
/// nearest standard offset plus its saving, so calendars and names see
/// standard and summer time as they are (a saving below zero, as some
/// zones keep in winter, reads as a change of standard offset instead).
std::unique_ptr<icu::BasicTimeZone> readZoneFile(std::string_view bytes, const std::string& zoneId);

} // namespace plyx::time

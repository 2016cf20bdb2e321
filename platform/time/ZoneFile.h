#pragma once
// One compiled zone file, the binary form the C library reads (tzfile(5),
// RFC 8536, versions 1 to 4), as it stands: its transitions, its local time
// types and its closing TZ rule. Nothing here interprets them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plyx::time {

struct ZoneFile {
    struct Type {
        std::int32_t utoff = 0; ///< seconds east of UTC
        bool isdst = false;
        std::string name;
    };
    std::vector<std::int64_t> times; ///< seconds since 1970, strictly ascending
    std::vector<std::uint8_t> typeAt; ///< the type each transition brings in
    std::vector<Type> types;          ///< at least one
    std::string footer;               ///< the TZ rule for times after the last transition; may be empty
};

/// The zone file `bytes` hold; nothing when they are not one or break the
/// format: counts the data cannot hold, transition times not strictly
/// ascending, a type index or name index out of range, an offset outside
/// -24:59:59 to +25:59:59 (RFC 8536's -89999 to 93599 seconds), a summer
/// time flag other than 0 or 1, or from version 2 on, a closing rule that
/// is not one whole line ending the file ("\n<rule>\n").
std::optional<ZoneFile> readZoneFile(std::string_view bytes);

} // namespace plyx::time

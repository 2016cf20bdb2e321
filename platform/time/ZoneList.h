#pragma once
// The time-zone identifiers this system knows: the system's zone database's
// and ICU's.
#include <string>
#include <vector>

namespace plyx::time {

/// Every zone identifier the system's database or ICU knows, legacy aliases
/// included, sorted by code point. Read once per process.
const std::vector<std::string>& knownZoneIdentifiers();

} // namespace plyx::time

/*
 * Merges the system database's zone identifiers with ICU's enumeration into one sorted list
 * without duplicates, built on the first call and shared by reference after that.
 */
#include "platform/time/ZoneList.h"

#include "platform/time/SystemZones.h"

#include <unicode/strenum.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <memory>

namespace plyx::time {

const std::vector<std::string>& knownZoneIdentifiers() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> out = systemZoneIdentifiers();
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::StringEnumeration> all(icu::TimeZone::createEnumeration(status));
        int32_t length = 0;
        // If ICU fails to create the enumeration or fails partway, the list keeps whatever it has
        // gathered so far.
        while (U_SUCCESS(status) && all) {
            const char* id = all->next(&length, status);
            if (!id || U_FAILURE(status)) break;
            out.emplace_back(id, static_cast<size_t>(length));
        }
        std::sort(out.begin(), out.end());
        // Sorting first puts equal identifiers next to each other, so unique drops the ones both
        // sources list.
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }();
    return ids;
}

} // namespace plyx::time

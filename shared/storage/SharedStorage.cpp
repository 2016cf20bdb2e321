/*
 * Builds storage keys and wraps single reads and writes of the shared suite. Each helper opens the
 * suite afresh through suite(), so no state is held between calls.
 */
#include "shared/storage/SharedStorage.h"

#include "platform/store/DataFolders.h"
#include "platform/time/Time.h"

#include <cmath>
#include <ctime>

namespace plyx {

namespace StorageKeys {
std::string counterKey(const std::string& name, Date day) {
    // Each local day gets its own key, so a counter starts from nothing on a new day.
    return std::string(counterPrefix) + name + "." + time::dayKey(day);
}
std::string stockCacheKey(const std::string& normalisedSymbol) { return std::string(stockCachePrefix) + normalisedSymbol; }
std::string weatherCacheKey(const std::string& placeSuffix) { return std::string(weatherCachePrefix) + placeSuffix; }
} // namespace StorageKeys

namespace SharedStorage {

store::Defaults suite() { return store::Defaults::suiteOrStandard(StorageKeys::kSuiteName); }

std::optional<std::filesystem::path> container(std::string* why) {
    return store::appGroupContainer(StorageKeys::kSuiteName, why);
}

bool isFresh(Date updated, double lifetime, Date now) {
    const double age = now - updated;
    // A future date gives a negative age and is stale; an age equal to the lifetime is stale too:
    // lifetime 600, age 600 gives false.
    return age >= 0 && age < lifetime;
}

std::optional<std::string> keepAside(store::Defaults& suite, const std::string& key, const std::string& stem) {
    // Whole seconds; should gmtime_r fail, the moment stays empty and the key is just stem + "-".
    const auto seconds = static_cast<std::time_t>(std::floor(time::now().unixTime()));
    std::tm utc{};
    char moment[32] = "";
    if (gmtime_r(&seconds, &utc)) std::strftime(moment, sizeof moment, "%Y%m%dT%H%M%SZ", &utc);
    const std::string first = stem + "-" + moment;
    std::string aside = first;
    // Counts up from 2 until a key is free; the check and the copy are separate calls on the
    // suite.
    for (int n = 2; suite.contains(aside); ++n) aside = first + "-" + std::to_string(n);
    if (!suite.copy(key, aside)) return std::nullopt;
    return aside;
}

bool remove(const std::string& key) { return suite().remove(key); }

std::int64_t integer(const std::string& key) { return suite().integer(key); }

bool setInteger(const std::string& key, std::int64_t v) { return suite().setInteger(key, v); }

std::int64_t positiveInteger(const std::string& key, std::int64_t fallback) {
    const auto v = integer(key);
    // Zero and negatives give the fallback: stored 0 with fallback 10000 gives 10000.
    return v > 0 ? v : fallback;
}

} // namespace SharedStorage
} // namespace plyx

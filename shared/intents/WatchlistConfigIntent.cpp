/*
 * Describes, reads and lists the watchlist widget's three symbol slots and its background. Each
 * slot reuses the ticker's symbol check and the shared background parameter; from() keeps strings
 * as stored, and symbols() normalises them only when they are used.
 */
#include "shared/intents/WatchlistConfigIntent.h"

#include "shared/intents/StockConfigIntent.h"
#include "shared/intents/SurfaceConfigIntent.h"
#include "shared/storage/StockSymbol.h"

namespace plyx {

namespace {

// Index-aligned with symbol1 to symbol3 in descriptor() and from().
constexpr const char* kKeys[] = {"symbol1", "symbol2", "symbol3"};

} // namespace

std::vector<std::string> WatchlistConfigIntent::symbols() const {
    std::vector<std::string> out;
    // Slots in order; one that normalises to empty is dropped and duplicates stay: {"aapl", " ",
    // "msft"} gives {"AAPL", "MSFT"}.
    for (const auto* s : {&symbol1, &symbol2, &symbol3})
        if (auto n = normalisedStockSymbol(*s); !n.empty()) out.push_back(std::move(n));
    return out;
}

const intents::IntentDescriptor& WatchlistConfigIntent::descriptor() {
    static const intents::IntentDescriptor d = [] {
        // Defaults taken from a default-built intent so they match the member initialisers.
        const WatchlistConfigIntent defaults;
        const std::string* values[] = {&defaults.symbol1, &defaults.symbol2, &defaults.symbol3};
        std::vector<intents::ParameterDescriptor> parameters;
        for (int i = 0; i < 3; ++i) {
            intents::ParameterDescriptor p;
            p.key = kKeys[i];
            // Titles run "Symbol 1" to "Symbol 3".
            p.title = "Symbol " + std::to_string(i + 1);
            p.kind = intents::ParameterKind::string;
            p.defaultValue = *values[i];
            p.needs = StockConfigIntent::symbolNeeds;
            parameters.push_back(std::move(p));
        }
        // The background comes after the three symbols.
        parameters.push_back(SurfaceConfigIntent::descriptor().parameters.front());
        return intents::IntentDescriptor{"WatchlistConfigIntent", title, std::move(parameters)};
    }();
    return d;
}

WatchlistConfigIntent WatchlistConfigIntent::from(const intents::Configuration& config) {
    WatchlistConfigIntent intent;
    std::string* fields[] = {&intent.symbol1, &intent.symbol2, &intent.symbol3};
    for (int i = 0; i < 3; ++i)
        if (const auto& v = config.value(kKeys[i]); v.is_string()) *fields[i] = v.get<std::string>();
    intent.surface = SurfaceConfigIntent::from(config).surface;
    return intent;
}

} // namespace plyx

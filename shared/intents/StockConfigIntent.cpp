/*
 * Describes and reads the ticker widget's settings: descriptor() builds the parameter list once,
 * symbolNeeds() checks a typed symbol for it, and from() reads a stored configuration. from()
 * takes any stored string as it is, without the check.
 */
#include "shared/intents/StockConfigIntent.h"

#include "shared/intents/SurfaceConfigIntent.h"
#include "shared/storage/StockSymbol.h"

#include <algorithm>

namespace plyx {

const intents::IntentDescriptor& StockConfigIntent::descriptor() {
    // Built once on first call; the default comes from a default-built intent, so it always
    // matches the member initialiser.
    static const intents::IntentDescriptor d = [] {
        intents::ParameterDescriptor symbol;
        symbol.key = symbolKey;
        symbol.title = "Symbol";
        symbol.kind = intents::ParameterKind::string;
        symbol.defaultValue = StockConfigIntent().symbol;
        symbol.needs = symbolNeeds;
        // The background parameter is the first one of SurfaceConfigIntent's descriptor, so both
        // widgets offer the same option.
        return intents::IntentDescriptor{"StockConfigIntent", title,
                                         {symbol, SurfaceConfigIntent::descriptor().parameters.front()}};
    }();
    return d;
}

std::optional<std::string> StockConfigIntent::symbolNeeds(const intents::Json& value) {
    // Typed symbols are handed on as they are and normalised where they are
    // used: padding that goes then is no reason to refuse one.
    const std::string text = normalisedStockSymbol(value.get_ref<const std::string&>());
    // Bytes below 0x20 and 0x7F count as control, so a line break, which normalising keeps, is
    // refused; UTF-8 bytes above 0x7F pass.
    const bool control = std::any_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
    // Counted in bytes after normalising: " brk-b " becomes "BRK-B", 5 bytes, and passes; blank
    // text passes too.
    if (text.size() <= kMaxSymbolLength && !control) return std::nullopt;
    return "a market symbol of at most " + std::to_string(kMaxSymbolLength) + " bytes on one line";
}

StockConfigIntent StockConfigIntent::from(const intents::Configuration& config) {
    StockConfigIntent intent;
    // A missing or non-string value leaves the default symbol.
    if (const auto& v = config.value(symbolKey); v.is_string()) intent.symbol = v.get<std::string>();
    intent.surface = SurfaceConfigIntent::from(config).surface;
    return intent;
}

} // namespace plyx

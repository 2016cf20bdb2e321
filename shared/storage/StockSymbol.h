#pragma once
// A ticker symbol as it is fetched, shown and cached: one form for the check
// of a typed symbol, the watchlist and the stock client, so a symbol that is
// taken is the one that is fetched.
#include <string>

namespace plyx {

/// `symbol` as typed, upper-cased by the root locale's rules (the same under
/// every locale), with spaces of every kind and tabs removed at both ends;
/// line breaks stay. Bytes that are not UTF-8 become U+FFFD.
std::string normalisedStockSymbol(const std::string& symbol);

} // namespace plyx

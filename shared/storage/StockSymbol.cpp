/*
 * Normalises ticker symbols: upper-cases, then trims tabs and space separators at both ends by
 * code point.
 */
#include "shared/storage/StockSymbol.h"

#include "platform/base/TextCase.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace plyx {

namespace {
// Spaces of every kind and tabs, not line breaks.
bool isEdgeSpace(UChar32 c) { return c == '\t' || u_charType(c) == U_SPACE_SEPARATOR; }
} // namespace

std::string normalisedStockSymbol(const std::string& symbol) {
    // Upper-cased before ICU decodes to UTF-16; indices then move by code point, so a surrogate
    // pair is stepped whole.
    auto u = icu::UnicodeString::fromUTF8(text::upperCased(symbol));
    int32_t begin = 0;
    int32_t end = u.length();
    while (begin < end && isEdgeSpace(u.char32At(begin))) begin = u.moveIndex32(begin, 1);
    while (end > begin) {
        // Steps back one code point from the end: "aapl\t" gives "AAPL", while "aapl\n" keeps its
        // newline.
        const int32_t prev = u.moveIndex32(end, -1);
        if (!isEdgeSpace(u.char32At(prev))) break;
        end = prev;
    }
    std::string out;
    u.tempSubStringBetween(begin, end).toUTF8String(out);
    return out;
}

} // namespace plyx

#include "shared/storage/StockSymbol.h"

#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <unicode/locid.h>

namespace plyx {
namespace {

// The process runs under Turkish rules, where a lower-case "i" has a dotted
// capital, both in the program's locale and in ICU's default one.
struct TurkishLocale {
    icu::Locale before = icu::Locale::getDefault();
    TurkishLocale() {
        time::setCurrentLocale("tr_TR");
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale("tr", "TR"), status);
    }
    ~TurkishLocale() {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(before, status);
        time::setCurrentLocale("en_US");
    }
};

TEST(StockSymbol, NormalisesCaseAndEdgeSpacesOnly) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {" aapl ", "AAPL"},
        {"\taapl\u00a0", "AAPL"},
        {"\tmsft\t", "MSFT"},
        {"\u2003brk.b", "BRK.B"},
        {"aapl\n", "AAPL\n"}, // line breaks are not padding
        {"a b", "A B"},
        {"stra\u00dfe", "STRASSE"},
        {"\u00e9", "\u00c9"},
        {"  ", ""},
        {"i", "I"},
        {"\u00a0i\u00e9", "I\u00c9"},
    };
    const TurkishLocale turkish; // the mapping does not follow the locale
    for (const auto& c : cases) EXPECT_EQ(normalisedStockSymbol(c.in), c.out) << c.in;
}

} // namespace
} // namespace plyx

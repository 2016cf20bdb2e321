/*
 * Escapes line breaks, tabs and other control bytes in a value and cuts the escaped text after
 * `limit` bytes, ending it in an ellipsis.
 */
#include "platform/base/Excerpt.h"

namespace plyx::text {

std::string excerpt(std::string_view text, std::size_t limit) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The limit counts escaped output, not input; the cut waits for a byte that is not a UTF-8
        // continuation (10xxxxxx), so a multibyte character is never split.
        if (out.size() >= limit && (c & 0xC0) != 0x80) {
            out += "\u2026"; // …
            break;
        }
        if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20 || c == 0x7F) out += std::string("\\x") + kHex[c >> 4] + kHex[c & 0xF];
        else out.push_back(static_cast<char>(c));
    }
    return out;
}

} // namespace plyx::text

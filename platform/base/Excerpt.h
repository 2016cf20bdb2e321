#pragma once
// Text from outside (a command line, a file) as a message quotes it: on one
// line, and short, so a huge value does not fill a terminal or a log.
#include <cstddef>
#include <string>
#include <string_view>

namespace plyx::text {

/// How much of a value a log line quotes.
inline constexpr std::size_t kLogExcerpt = 80;

/// `text` with line breaks, tabs and other control characters escaped
/// ("\n", "\t", "\x1b"), cut after `limit` bytes at a character's start and
/// then ending in "…".
std::string excerpt(std::string_view text, std::size_t limit = kLogExcerpt);

} // namespace plyx::text

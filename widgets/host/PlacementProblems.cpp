/*
 * Groups placement problems by their exact text: the first placement with each keeps its excerpted
 * id and detail, later ones only raise its count, and lines makes one line per problem.
 */
#include "widgets/host/PlacementProblems.h"

#include "platform/base/Excerpt.h"

#include <algorithm>

namespace plyx::host {

void PlacementProblems::note(const std::string& problem, const std::string& id, const std::string& detail) {
    auto it = std::find_if(seen_.begin(), seen_.end(), [&](const Seen& s) { return s.problem == problem; });
    if (it != seen_.end()) {
        ++it->more;
        return;
    }
    // Cut now: the placement's own strings may be megabytes long.
    seen_.push_back({problem, text::excerpt(id), text::excerpt(detail), 0});
}

std::vector<std::string> PlacementProblems::lines() const {
    std::vector<std::string> out;
    for (const auto& s : seen_) {
        std::string line = "placed widget " + s.id + " " + s.problem + " " + s.detail;
        // Three placements with one problem give the first one's line, then "(and 2 more)".
        if (s.more) line += " (and " + std::to_string(s.more) + " more)";
        out.push_back(std::move(line));
    }
    return out;
}

} // namespace plyx::host

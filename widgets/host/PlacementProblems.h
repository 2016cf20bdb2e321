#pragma once
// What is wrong with the placements one reading brings, said a line for each
// kind of problem: the first placement that has it, quoted short, and how
// many more do. A file of a hundred thousand bad entries makes a few short
// lines, not a hundred thousand long ones.
#include <cstddef>
#include <string>
#include <vector>

namespace plyx::host {

class PlacementProblems {
public:
    /// Notes that placement `id` has `problem` ("has an unknown kind"), with
    /// what shows it (the kind, the configuration's error).
    void note(const std::string& problem, const std::string& id, const std::string& detail);
    /// One line a problem, in the order they were first noted; the ids and
    /// details cut to a log's excerpt.
    std::vector<std::string> lines() const;

private:
    struct Seen {
        std::string problem, id, detail;
        std::size_t more = 0;
    };
    std::vector<Seen> seen_;
};

} // namespace plyx::host

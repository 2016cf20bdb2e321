#pragma once
// A zone's offsets as ICU asks for them, answered without ICU: a table of
// the moments the offsets change, taken as they stand from a zone file,
// and after its last one the yearly rule of its closing TZ rule, worked out
// a year at a time as lookups reach each year. A TZ rule on its own is a
// zone with no table.
//
// Offsets read as ICU splits them: a summer time type is the nearest
// standard offset plus its saving, so calendars and names see standard and
// summer time as they are (a saving below zero, as some zones keep in
// winter, reads as a change of standard offset instead).
//
// Built once, then only read: any thread may ask. The years worked out are
// kept in words written whole, so two threads working out one year write
// the same word.
#include "platform/time/PosixZoneRule.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plyx::time {

struct ZoneFile;

class ZoneOffsets {
    struct Made {};

public:
    /// Milliseconds east of UTC, as ICU counts them.
    struct Offsets {
        std::int32_t raw = 0, dst = 0;
        std::int32_t total() const { return raw + dst; }
        bool operator==(const Offsets&) const = default;
    };
    struct Kind {
        Offsets offsets;
        std::string name;
        bool operator==(const Kind&) const = default;
    };
    /// A moment the offsets change at (milliseconds since 1970), from one kind to another.
    struct Change {
        double at = 0;
        std::uint32_t from = 0, to = 0;
    };

    /// The offsets of a zone file's rules; the closing rule counts from the
    /// file's last transition on, and throughout when it has none, as the
    /// format says (the C library ignores the rule of a file with no
    /// transitions and keeps its first standard type). A closing rule that
    /// does not read leaves the last transition's offsets in force.
    static std::shared_ptr<const ZoneOffsets> fromFile(const ZoneFile& file);
    /// The offsets of one TZ rule, all the time.
    static std::shared_ptr<const ZoneOffsets> fromRule(const PosixZoneRule& rule);

    explicit ZoneOffsets(Made) {}
    ~ZoneOffsets();
    ZoneOffsets(const ZoneOffsets&) = delete;
    ZoneOffsets& operator=(const ZoneOffsets&) = delete;

    /// The offsets in force at a UTC moment.
    Offsets at(double utcMs) const;
    /// The offsets that make a local reading a moment. A reading the
    /// clocks skip or pass twice is settled by ICU's local options
    /// (UTimeZoneLocalOption): former or latter, standard or summer time first.
    Offsets fromLocal(double localMs, int skipped, int repeated) const;
    /// The first change after `utcMs` (or at it, when `inclusive`); none
    /// when the offsets stay as they are.
    std::optional<Change> next(double utcMs, bool inclusive) const;
    /// The last change before `utcMs` (or at it, when `inclusive`).
    std::optional<Change> previous(double utcMs, bool inclusive) const;

    const Kind& kind(std::uint32_t k) const { return kinds_[k]; }
    std::size_t kindCount() const { return kinds_.size(); }
    /// The table: starts()[0] is minus infinity, the offsets first in force;
    /// the rest are the file's transitions that change anything.
    const std::vector<double>& starts() const { return starts_; }
    const std::vector<std::uint32_t>& kindAt() const { return kindAt_; }
    /// Where the closing rule takes over from the table (+infinity: never).
    double ruleFrom() const { return ruleFrom_; }
    const std::optional<PosixZoneRule>& rule() const { return rule_; }
    std::uint32_t ruleStandard() const { return ruleStandard_; }
    std::uint32_t ruleSummer() const { return ruleSummer_; }

    bool sameRules(const ZoneOffsets& other) const;

private:
    struct Piece {
        double start, end;
        std::uint32_t kind;
    };
    struct YearChanges {
        std::int64_t start, end; // seconds since 1970
    };

    template <class F> void forEachPiece(double fromMs, double toMs, F&& f) const;
    int yearPieces(std::int64_t year, Piece (&out)[3]) const;
    YearChanges changesIn(std::int64_t year) const;
    std::uint32_t ruleKindAt(std::int64_t utc) const;
    void finish();

    std::vector<Kind> kinds_;
    std::vector<double> starts_;
    std::vector<std::uint32_t> kindAt_;
    double ruleFrom_ = 0;
    std::optional<PosixZoneRule> rule_;
    std::uint32_t ruleStandard_ = 0, ruleSummer_ = 0;
    std::int32_t leastTotal_ = 0, mostTotal_ = 0;

    // The rule's two changes for each of kYearsKept years from
    // firstYearKept_, made when a lookup first reaches the rule.
    static constexpr int kYearsKept = 256;
    std::int64_t firstYearKept_ = 0;
    mutable std::atomic<std::atomic<std::uint64_t>*> years_{nullptr};
};

} // namespace plyx::time

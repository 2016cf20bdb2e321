#include "platform/time/ZoneOffsets.h"

#include "platform/time/ZoneFile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace plyx::time {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Moments are kept within ICU's own range of dates (about 5.8 million
// years either way), so seconds and years never overflow.
constexpr double kLimitMs = 1.8e17;
// How far to look for a change of the yearly rule before deciding there is none.
constexpr double kRuleHorizonMs = 20 * 366 * 86400000.0;

// ICU's local options (UTimeZoneLocalOption) as bits.
constexpr int kStandardFirst = 0x01, kSummerFirst = 0x03, kStandardOrSummer = 0x03;
constexpr int kFormer = 0x04, kLatter = 0x0C, kFormerOrLatter = 0x0C;

// A year's two changes in one word: each as seconds from the year's start,
// biased to fit 26 bits (days 0 to 365, times up to 167 h, offsets up to
// 25 h either way stay well inside), and a bit saying the word is made.
constexpr std::int64_t kBias = std::int64_t(1) << 25;
constexpr std::uint64_t kMade = std::uint64_t(1) << 63;
constexpr std::uint64_t kField = (std::uint64_t(1) << 26) - 1;

double clampMs(double ms) {
    if (!(ms > -kLimitMs)) return -kLimitMs; // NaN too
    return ms < kLimitMs ? ms : kLimitMs;
}

std::int64_t secondsOf(double ms) { return std::int64_t(std::floor(clampMs(ms) / 1000.0)); }

struct Split {
    std::int32_t raw = 0, dst = 0; // seconds
};

// A summer time type as ICU sees it: a standard offset and a saving above zero.
Split split(std::int32_t utoff, bool isdst, std::optional<std::int32_t> standard) {
    if (!isdst) return {utoff, 0};
    const std::int32_t base = standard.value_or(utoff - 3600);
    if (utoff - base <= 0) return {utoff, 0};
    return {base, utoff - base};
}

// The kinds of a zone, one for each type of the file and standard offset
// it stands on, so a transition's kind is found without comparing names.
// (Past a few kinds, types that read alike may give two: nothing counts them.)
class Kinds {
public:
    Kinds(std::vector<ZoneOffsets::Kind>& out, std::size_t types) : out_(out), last_(types) {}
    std::uint32_t of(std::size_t type, Split s, const std::string& name) {
        const std::uint64_t key = std::uint64_t(type) << 32 | std::uint32_t(s.raw);
        // Most transitions take a type back to the standard offset it had.
        if (type < last_.size() && last_[type] && last_[type]->first == key) return last_[type]->second;
        const auto [it, added] = index_.try_emplace(key, std::uint32_t(out_.size()));
        if (added) {
            // A kind already made that reads alike serves, while there are few to look through.
            const ZoneOffsets::Kind kind{{s.raw * 1000, s.dst * 1000}, name};
            const auto same = out_.size() <= 32 ? std::find(out_.begin(), out_.end(), kind) : out_.end();
            if (same != out_.end()) it->second = std::uint32_t(same - out_.begin());
            else out_.push_back(kind);
        }
        if (type < last_.size()) last_[type] = *it;
        return it->second;
    }

private:
    std::vector<ZoneOffsets::Kind>& out_;
    std::vector<std::optional<std::pair<std::uint64_t, std::uint32_t>>> last_;
    std::unordered_map<std::uint64_t, std::uint32_t> index_;
};

// Of two readings of one local time, the one ICU's option picks.
ZoneOffsets::Offsets choose(ZoneOffsets::Offsets former, ZoneOffsets::Offsets latter, int option, bool latterByDefault) {
    const bool formerSummer = former.dst != 0, latterSummer = latter.dst != 0;
    if (formerSummer != latterSummer) {
        if ((option & kStandardOrSummer) == kStandardFirst) return formerSummer ? latter : former;
        if ((option & kStandardOrSummer) == kSummerFirst) return formerSummer ? former : latter;
    }
    switch (option & kFormerOrLatter) {
    case kFormer: return former;
    case kLatter: return latter;
    default: return latterByDefault ? latter : former;
    }
}

} // namespace

ZoneOffsets::~ZoneOffsets() { delete[] years_.load(); }

std::shared_ptr<const ZoneOffsets> ZoneOffsets::fromFile(const ZoneFile& file) {
    auto z = std::make_shared<ZoneOffsets>(Made{});
    // The types by number, then the closing rule's standard and summer time.
    const std::size_t ruleType = file.types.size();
    Kinds kinds(z->kinds_, ruleType + 2);
    const auto& times = file.times;
    const std::size_t count = times.size();
    if (!file.footer.empty()) z->rule_ = parsePosixZoneRule(file.footer);
    const auto type = [&](std::size_t i) -> const ZoneFile::Type& { return file.types[file.typeAt[i]]; };

    // 1. The type before the first transition: the first standard one, as
    //    the C library takes it (type 0 in every file zic writes).
    std::size_t initial = 0;
    while (initial < file.types.size() && file.types[initial].isdst) ++initial;
    if (initial == file.types.size()) initial = 0;

    // 2. The standard offset each summer time type stands on: the nearest
    //    standard type in force before it, else after it, else the rule's.
    std::vector<std::optional<std::int32_t>> standardAt(count);
    std::optional<std::int32_t> last;
    if (!file.types[initial].isdst) last = file.types[initial].utoff;
    const std::optional<std::int32_t> initialStandard = last;
    for (std::size_t i = 0; i < count; ++i) {
        if (!type(i).isdst) last = type(i).utoff;
        standardAt[i] = last;
    }
    std::optional<std::int32_t> next = z->rule_ ? std::optional(z->rule_->offset) : std::nullopt;
    for (std::size_t i = count; i-- > 0;) {
        if (!type(i).isdst) next = type(i).utoff;
        if (!standardAt[i]) standardAt[i] = next;
    }

    // 3. The table: each transition that changes the offsets or the name,
    //    straight from the file, which already lists them in order.
    const auto& first = file.types[initial];
    z->starts_.reserve(count + 1);
    z->kindAt_.reserve(count + 1);
    z->starts_.push_back(-kInfinity);
    z->kindAt_.push_back(
        kinds.of(initial, split(first.utoff, first.isdst, initialStandard ? initialStandard : next), first.name));
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t k = kinds.of(file.typeAt[i], split(type(i).utoff, type(i).isdst, standardAt[i]), type(i).name);
        if (k == z->kindAt_.back() || z->kinds_[k] == z->kinds_[z->kindAt_.back()]) continue;
        z->starts_.push_back(double(times[i]) * 1000.0);
        z->kindAt_.push_back(k);
    }

    // 4. The closing rule, from the last transition on.
    z->ruleFrom_ = kInfinity;
    if (z->rule_) {
        z->ruleFrom_ = count ? double(times.back()) * 1000.0 : -kInfinity;
        const PosixZoneRule& r = *z->rule_;
        z->ruleStandard_ = kinds.of(ruleType, {r.offset, 0}, r.name);
        z->ruleSummer_ =
            r.summer ? kinds.of(ruleType + 1, split(r.summer->offset, true, r.offset), r.summer->name) : z->ruleStandard_;
    }
    z->finish();
    return z;
}

std::shared_ptr<const ZoneOffsets> ZoneOffsets::fromRule(const PosixZoneRule& rule) {
    auto z = std::make_shared<ZoneOffsets>(Made{});
    Kinds kinds(z->kinds_, 2);
    z->rule_ = rule;
    z->ruleStandard_ = kinds.of(0, {rule.offset, 0}, rule.name);
    z->ruleSummer_ =
        rule.summer ? kinds.of(1, split(rule.summer->offset, true, rule.offset), rule.summer->name) : z->ruleStandard_;
    z->starts_ = {-kInfinity};
    z->kindAt_ = {z->ruleStandard_};
    z->ruleFrom_ = -kInfinity;
    z->finish();
    return z;
}

void ZoneOffsets::finish() {
    kinds_.shrink_to_fit();
    leastTotal_ = mostTotal_ = kinds_.front().offsets.total();
    for (const auto& k : kinds_) {
        leastTotal_ = std::min(leastTotal_, k.offsets.total());
        mostTotal_ = std::max(mostTotal_, k.offsets.total());
    }
    firstYearKept_ = std::isfinite(ruleFrom_) ? utcYear(secondsOf(ruleFrom_)) : 1900;
}

ZoneOffsets::YearChanges ZoneOffsets::changesIn(std::int64_t year) const {
    const std::int64_t slot = year - firstYearKept_;
    if (slot < 0 || slot >= kYearsKept) {
        const auto [start, end] = rule_->changes(year);
        return {start, end};
    }
    std::atomic<std::uint64_t>* years = years_.load(std::memory_order_acquire);
    if (!years) {
        auto* made = new std::atomic<std::uint64_t>[kYearsKept]();
        if (years_.compare_exchange_strong(years, made, std::memory_order_acq_rel)) years = made;
        else delete[] made; // another thread's table won; `years` now holds it
    }
    const std::int64_t from = yearStart(year);
    std::uint64_t word = years[slot].load(std::memory_order_relaxed);
    if (!(word & kMade)) {
        const auto [start, end] = rule_->changes(year);
        word = kMade | std::uint64_t(start - from + kBias) << 26 | std::uint64_t(end - from + kBias);
        years[slot].store(word, std::memory_order_relaxed);
    }
    return {from + std::int64_t(word >> 26 & kField) - kBias, from + std::int64_t(word & kField) - kBias};
}

std::uint32_t ZoneOffsets::ruleKindAt(std::int64_t utc) const {
    if (!rule_->summer) return ruleStandard_;
    const auto [start, end] = changesIn(utcYear(utc));
    const bool summer = start > end ? (utc < end || utc >= start) : (utc >= start && utc < end);
    return summer ? ruleSummer_ : ruleStandard_;
}

// A year of the rule as up to three pieces, in order.
int ZoneOffsets::yearPieces(std::int64_t year, Piece (&out)[3]) const {
    const std::int64_t from = yearStart(year), to = yearStart(year + 1);
    if (!rule_->summer) {
        out[0] = {double(from) * 1000.0, double(to) * 1000.0, ruleStandard_};
        return 1;
    }
    const auto [start, end] = changesIn(year);
    const std::int64_t s = std::clamp(start, from, to), e = std::clamp(end, from, to);
    const bool southern = start > end; // summer time over the turn of the year
    const std::int64_t points[4] = {from, southern ? e : s, southern ? s : e, to};
    const std::uint32_t kinds[3] = {southern ? ruleSummer_ : ruleStandard_, southern ? ruleStandard_ : ruleSummer_,
                                    southern ? ruleSummer_ : ruleStandard_};
    int n = 0;
    for (int i = 0; i < 3; ++i)
        if (points[i] < points[i + 1]) out[n++] = {double(points[i]) * 1000.0, double(points[i + 1]) * 1000.0, kinds[i]};
    return n;
}

// Calls f(start, end, kind) for each piece of time that overlaps
// [fromMs, toMs], in order, until f returns false. Pieces of one kind may
// follow each other.
template <class F> void ZoneOffsets::forEachPiece(double fromMs, double toMs, F&& f) const {
    if (fromMs < ruleFrom_) {
        std::size_t i = std::size_t(std::upper_bound(starts_.begin(), starts_.end(), fromMs) - starts_.begin()) - 1;
        for (; i < starts_.size() && starts_[i] < ruleFrom_; ++i) {
            const double start = starts_[i];
            const double end = i + 1 < starts_.size() ? std::min(starts_[i + 1], ruleFrom_) : ruleFrom_;
            if (start > toMs) return;
            if (start < end && !f(start, end, kindAt_[i])) return;
        }
    }
    if (!rule_) return;
    const double from = std::max(fromMs, ruleFrom_);
    if (from > toMs) return;
    if (!rule_->summer) {
        f(ruleFrom_, kInfinity, ruleStandard_);
        return;
    }
    for (std::int64_t year = utcYear(secondsOf(from));; ++year) {
        Piece pieces[3];
        const int n = yearPieces(year, pieces);
        for (int i = 0; i < n; ++i) {
            const Piece& p = pieces[i];
            const double start = std::max(p.start, ruleFrom_);
            if (start > toMs) return;
            if (p.end <= from || start >= p.end) continue;
            if (!f(start, p.end, p.kind)) return;
        }
        if (pieces[n - 1].end > kLimitMs) return;
    }
}

ZoneOffsets::Offsets ZoneOffsets::at(double utcMs) const {
    if (!rule_ || !(utcMs >= ruleFrom_)) {
        const auto i = std::size_t(std::upper_bound(starts_.begin(), starts_.end(), utcMs) - starts_.begin()) - 1;
        return kinds_[kindAt_[i]].offsets;
    }
    return kinds_[ruleKindAt(secondsOf(utcMs))].offsets;
}

ZoneOffsets::Offsets ZoneOffsets::fromLocal(double localMs, int skipped, int repeated) const {
    // 1. Only the moments within the zone's widest offsets of the reading
    //    can show it: walk the pieces of time over those, noting the first
    //    and last that show it, and the last that ends before it with the
    //    one after (between them the clocks skip the reading).
    const double local = clampMs(localMs);
    std::optional<Piece> first, last, before, after;
    bool afterNext = false;
    forEachPiece(local - mostTotal_, local - leastTotal_, [&](double start, double end, std::uint32_t k) {
        const Piece p{start, end, k};
        const double total = kinds_[k].offsets.total();
        const double utc = local - total;
        if (afterNext) after = p;
        afterNext = false;
        if (utc >= start && utc < end) {
            if (!first) first = p;
            last = p;
        }
        if (end + total <= local) {
            before = p;
            after.reset();
            afterNext = true;
        }
        return true;
    });
    // 2. Shown once, twice (the clocks went back) or not at all.
    if (first && first->start == last->start) return kinds_[first->kind].offsets;
    if (first) return choose(kinds_[first->kind].offsets, kinds_[last->kind].offsets, repeated, true);
    if (before) return choose(kinds_[before->kind].offsets, kinds_[(after ? after : before)->kind].offsets, skipped, false);
    return at(local);
}

std::optional<ZoneOffsets::Change> ZoneOffsets::next(double utcMs, bool inclusive) const {
    // A change at the moment itself starts the piece that holds it: begin
    // just before.
    const double t = clampMs(utcMs);
    const double from = inclusive ? std::nextafter(t, -kInfinity) : t;
    const double to = rule_ && rule_->summer ? std::max(t, ruleFrom_) + kRuleHorizonMs : kInfinity;
    std::optional<std::uint32_t> previousKind;
    std::optional<Change> found;
    forEachPiece(from, to, [&](double start, double, std::uint32_t k) {
        if (previousKind && start > from && kinds_[*previousKind].offsets != kinds_[k].offsets) {
            found = Change{start, *previousKind, k};
            return false;
        }
        previousKind = k;
        return true;
    });
    return found;
}

std::optional<ZoneOffsets::Change> ZoneOffsets::previous(double utcMs, bool inclusive) const {
    // Looks back over ever longer spans, each walked forward, until one
    // holds a change or reaches back past every change there is.
    const double t = clampMs(utcMs);
    const double to = inclusive ? t : std::nextafter(t, -kInfinity);
    const double earliest = starts_.size() > 1 ? starts_[1] : ruleFrom_;
    for (double span = 366 * 86400000.0;; span *= 4) {
        const double from = to - span;
        std::optional<std::uint32_t> previousKind;
        std::optional<Change> found;
        forEachPiece(from, to, [&](double start, double, std::uint32_t k) {
            if (previousKind && start <= to && kinds_[*previousKind].offsets != kinds_[k].offsets)
                found = Change{start, *previousKind, k};
            previousKind = k;
            return true;
        });
        if (found) return found;
        // Past every change of the table, and the rule (when it has summer
        // time) would have shown one within the first spans.
        if (from < earliest || from < -kLimitMs || (span > kRuleHorizonMs && from < std::max(earliest, t - kRuleHorizonMs)))
            return std::nullopt;
    }
}

bool ZoneOffsets::sameRules(const ZoneOffsets& other) const {
    if (starts_ != other.starts_ || ruleFrom_ != other.ruleFrom_ || rule_ != other.rule_) return false;
    for (std::size_t i = 0; i < kindAt_.size(); ++i)
        if (kinds_[kindAt_[i]] != other.kinds_[other.kindAt_[i]]) return false;
    return true;
}

} // namespace plyx::time

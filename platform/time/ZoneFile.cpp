#include "platform/time/ZoneFile.h"

#include <cstring>

namespace plyx::time {
namespace {

// The widest offsets RFC 8536 allows a local time type.
constexpr std::int32_t kLeastOffset = -89999, kMostOffset = 93599;

class Bytes {
public:
    explicit Bytes(std::string_view b) : b_(b) {}
    bool has(std::uint64_t n) const { return b_.size() - at_ >= n; }
    std::uint8_t u8() { return std::uint8_t(b_[at_++]); }
    // Big-endian, as the format stores them.
    std::uint32_t u32() {
        std::uint32_t v = 0;
        std::memcpy(&v, b_.data() + at_, 4);
        at_ += 4;
        return __builtin_bswap32(v);
    }
    std::int64_t s64() {
        std::uint64_t v = 0;
        std::memcpy(&v, b_.data() + at_, 8);
        at_ += 8;
        return std::int64_t(__builtin_bswap64(v));
    }
    std::string_view take(std::size_t n) {
        const auto s = b_.substr(at_, n);
        at_ += n;
        return s;
    }
    std::string_view rest() const { return b_.substr(at_); }

private:
    std::string_view b_;
    std::size_t at_ = 0;
};

struct Header {
    char version = 0;
    std::uint32_t isut = 0, isstd = 0, leap = 0, time = 0, type = 0, chars = 0;

    // Bytes of the data block that follows, times being `timeSize` bytes.
    std::uint64_t block(int timeSize) const {
        return std::uint64_t(time) * (timeSize + 1) + std::uint64_t(type) * 6 + chars +
               std::uint64_t(leap) * (timeSize + 4) + isstd + isut;
    }
};

std::optional<Header> header(Bytes& in) {
    if (!in.has(44) || in.take(4) != "TZif") return std::nullopt;
    Header h;
    h.version = char(in.u8());
    in.take(15);
    h.isut = in.u32();
    h.isstd = in.u32();
    h.leap = in.u32();
    h.time = in.u32();
    h.type = in.u32();
    h.chars = in.u32();
    // Every indicator count is none or one per type.
    if (h.type == 0 || h.type > 256 || h.chars == 0) return std::nullopt;
    if ((h.isut != 0 && h.isut != h.type) || (h.isstd != 0 && h.isstd != h.type)) return std::nullopt;
    return h;
}

} // namespace

std::optional<ZoneFile> readZoneFile(std::string_view bytes) {
    Bytes in(bytes);
    auto h = header(in);
    if (!h) return std::nullopt;
    int timeSize = 4;
    if (h->version != '\0') {
        // Version 2 on: the first block has 32-bit times only; the second,
        // after its own header, is the one to read.
        if (!in.has(h->block(4))) return std::nullopt;
        in.take(h->block(4));
        h = header(in);
        if (!h) return std::nullopt;
        timeSize = 8;
    }
    if (!in.has(h->block(timeSize))) return std::nullopt;

    ZoneFile z;
    z.times.reserve(h->time);
    for (std::uint32_t i = 0; i < h->time; ++i) {
        const std::int64_t t = timeSize == 8 ? in.s64() : std::int64_t(std::int32_t(in.u32()));
        if (!z.times.empty() && t <= z.times.back()) return std::nullopt;
        z.times.push_back(t);
    }
    z.typeAt.reserve(h->time);
    for (std::uint32_t i = 0; i < h->time; ++i) {
        z.typeAt.push_back(in.u8());
        if (z.typeAt.back() >= h->type) return std::nullopt;
    }
    std::vector<std::uint8_t> nameAt;
    nameAt.reserve(h->type);
    z.types.reserve(h->type);
    for (std::uint32_t i = 0; i < h->type; ++i) {
        ZoneFile::Type t;
        t.utoff = std::int32_t(in.u32());
        const std::uint8_t isdst = in.u8();
        nameAt.push_back(in.u8());
        if (t.utoff < kLeastOffset || t.utoff > kMostOffset || isdst > 1) return std::nullopt;
        t.isdst = isdst == 1;
        z.types.push_back(std::move(t));
    }
    const std::string_view names = in.take(h->chars);
    for (std::size_t i = 0; i < z.types.size(); ++i) {
        if (nameAt[i] >= names.size()) return std::nullopt;
        const auto n = names.substr(nameAt[i]);
        z.types[i].name = std::string(n.substr(0, n.find('\0')));
    }
    // Leap seconds and the standard/UT indicators: no clock here counts
    // leap seconds, and the indicators only matter to rules built from
    // another zone's file.
    in.take(std::size_t(h->leap) * (timeSize + 4) + h->isstd + h->isut);
    // The closing rule ends the file as one whole line, newlines before and
    // after: a file cut inside it would lose the rule's later years.
    if (timeSize == 8) {
        const auto rest = in.rest();
        if (rest.size() < 2 || rest.front() != '\n' || rest.back() != '\n') return std::nullopt;
        const auto line = rest.substr(1, rest.size() - 2);
        if (line.find('\n') != std::string_view::npos) return std::nullopt;
        z.footer = std::string(line);
    }
    return z;
}

} // namespace plyx::time

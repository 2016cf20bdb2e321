#pragma once
// The members of a JSON object, kept in the order they were added (stored
// forms are written in declaration order, and a user's own files keep their
// order when we rewrite them), with a hash index over the keys once an
// object is wide, so a lookup is not a walk over every member: reading or
// building an object of n members costs O(n), not O(n^2).
//
// The members live in one vector, as pairs with constant keys; the index is
// an open-addressing table of positions in that vector, rebuilt whole when
// members are erased (erasing from the middle moves every later member
// anyway). Objects of a few members, the common record, are searched in
// order and carry no index at all.
//
// Every change goes through this type, so the index is always whole: const
// lookups never build it, and a const object may be read from any number of
// threads at once.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <compare>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace plyx::coding {

template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
class OrderedMap {
    static_assert(std::is_same_v<Key, std::string>, "object keys are text");

public:
    using key_type = Key;
    using mapped_type = T;
    using value_type = std::pair<const Key, T>;
    using Container = std::vector<value_type, Allocator>;
    using allocator_type = Allocator;
    using iterator = typename Container::iterator;
    using const_iterator = typename Container::const_iterator;
    using size_type = typename Container::size_type;
    using difference_type = typename Container::difference_type;
    using reference = value_type&;
    using const_reference = const value_type&;
    using key_compare = std::equal_to<>;

    /// Up to this many members an object is searched in order; past it, indexed.
    static constexpr size_type kLinearLimit = 12;

    OrderedMap() = default;
    explicit OrderedMap(const Allocator& alloc) : items_(alloc) {}
    template <class It> OrderedMap(It first, It last, const Allocator& alloc = Allocator()) : items_(alloc) {
        insert(first, last);
    }
    OrderedMap(std::initializer_list<value_type> init, const Allocator& alloc = Allocator()) : items_(alloc) {
        insert(init.begin(), init.end());
    }
    OrderedMap(const OrderedMap&) = default;
    OrderedMap(OrderedMap&&) noexcept = default;
    // Members have constant keys and cannot be assigned one by one.
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) *this = OrderedMap(other);
        return *this;
    }
    OrderedMap& operator=(OrderedMap&&) noexcept = default;

    iterator begin() noexcept { return items_.begin(); }
    iterator end() noexcept { return items_.end(); }
    const_iterator begin() const noexcept { return items_.begin(); }
    const_iterator end() const noexcept { return items_.end(); }
    const_iterator cbegin() const noexcept { return items_.cbegin(); }
    const_iterator cend() const noexcept { return items_.cend(); }
    size_type size() const noexcept { return items_.size(); }
    bool empty() const noexcept { return items_.empty(); }
    size_type max_size() const noexcept { return std::min<size_type>(items_.max_size(), kNone - 1); }
    void clear() noexcept {
        items_.clear();
        slots_.clear();
    }

    /// Adds `key` with a value made of `args` unless it is there already
    /// (the first member of a key stays, as a JSON object has each key once).
    template <class K, class... Args> std::pair<iterator, bool> emplace(K&& key, Args&&... args) {
        const size_type at = position(view(key));
        if (at != kNone) return {items_.begin() + difference_type(at), false};
        items_.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::forward<K>(key)),
                            std::forward_as_tuple(std::forward<Args>(args)...));
        indexLast();
        return {std::prev(items_.end()), true};
    }

    template <class K> T& operator[](K&& key) { return emplace(std::forward<K>(key)).first->second; }
    template <class K> const T& operator[](K&& key) const { return at(key); }

    template <class K> T& at(const K& key) {
        const size_type i = position(view(key));
        if (i == kNone) throw std::out_of_range("key not found");
        return items_[i].second;
    }
    template <class K> const T& at(const K& key) const {
        const size_type i = position(view(key));
        if (i == kNone) throw std::out_of_range("key not found");
        return items_[i].second;
    }

    template <class K> iterator find(const K& key) {
        const size_type i = position(view(key));
        return i == kNone ? items_.end() : items_.begin() + difference_type(i);
    }
    template <class K> const_iterator find(const K& key) const {
        const size_type i = position(view(key));
        return i == kNone ? items_.end() : items_.begin() + difference_type(i);
    }
    template <class K> size_type count(const K& key) const { return position(view(key)) == kNone ? 0 : 1; }

    template <class K, std::enable_if_t<!std::is_convertible_v<K, const_iterator>, int> = 0>
    size_type erase(const K& key) {
        const auto it = find(key);
        if (it == end()) return 0;
        erase(it);
        return 1;
    }
    iterator erase(iterator pos) { return erase(pos, std::next(pos)); }
    iterator erase(iterator first, iterator last) {
        const auto offset = std::distance(items_.begin(), first);
        const auto gone = std::distance(first, last);
        if (gone == 0) return first;
        // Constant keys cannot be moved over: each later member is rebuilt
        // in the place of the one `gone` before it.
        for (auto it = first; std::next(it, gone) != items_.end(); ++it) {
            it->~value_type();
            new (&*it) value_type{std::move(*std::next(it, gone))};
        }
        items_.resize(items_.size() - size_type(gone));
        reindex();
        return items_.begin() + offset;
    }

    std::pair<iterator, bool> insert(value_type&& value) { return emplace(value.first, std::move(value.second)); }
    std::pair<iterator, bool> insert(const value_type& value) { return emplace(value.first, value.second); }
    template <class It,
              class = std::enable_if_t<std::is_convertible_v<typename std::iterator_traits<It>::iterator_category,
                                                             std::input_iterator_tag>>>
    void insert(It first, It last) {
        for (; first != last; ++first) emplace(first->first, first->second);
    }

    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.items_ == b.items_; }
    friend auto operator<=>(const OrderedMap& a, const OrderedMap& b) { return a.items_ <=> b.items_; }

private:
    // A slot holds a member's position plus one; zero is an empty slot.
    using Slot = std::uint32_t;
    static constexpr size_type kNone = size_type(Slot(-1));

    template <class K> static std::string_view view(const K& key) {
        if constexpr (std::is_convertible_v<const K&, std::string_view>) return std::string_view(key);
        else return std::string_view(key.data(), key.size());
    }
    static std::size_t hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

    size_type position(std::string_view key) const {
        if (slots_.empty()) {
            for (size_type i = 0; i < items_.size(); ++i)
                if (items_[i].first == key) return i;
            return kNone;
        }
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t s = hash(key) & mask;; s = (s + 1) & mask) {
            const Slot slot = slots_[s];
            if (slot == 0) return kNone;
            if (items_[slot - 1].first == key) return slot - 1;
        }
    }

    void place(size_type i) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t s = hash(items_[i].first) & mask;
        while (slots_[s] != 0) s = (s + 1) & mask;
        slots_[s] = Slot(i + 1);
    }

    // The table is at least twice the members, so probes stay short.
    void reindex() {
        slots_.clear();
        if (items_.size() <= kLinearLimit) return;
        std::size_t n = 64;
        while (n < items_.size() * 2) n *= 2;
        slots_.assign(n, 0);
        for (size_type i = 0; i < items_.size(); ++i) place(i);
    }

    void indexLast() {
        if (items_.size() <= kLinearLimit) return;
        if (slots_.empty() || items_.size() * 2 > slots_.size()) reindex();
        else place(items_.size() - 1);
    }

    Container items_;
    std::vector<Slot> slots_;
};

/// JSON values whose objects keep their members' order.
using Json = nlohmann::basic_json<OrderedMap>;

} // namespace plyx::coding

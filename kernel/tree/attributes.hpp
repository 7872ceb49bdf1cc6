#pragma once
// A node's attributes: keys in byte order, each once, stored in one array.
//
// Nodes carry a handful of attributes and trees carry tens of thousands of
// nodes, so the map keeps its entries contiguous instead of one allocation per
// entry; lookups are binary searches and in-order insertion (the common case:
// decoders and renderers write keys sorted) appends. The interface is the part
// of an ordered map the code uses, with the same meaning.
//
//   Attributes attributes{{"web.id", "go"}};
//   attributes.insert_or_assign("web.tag", "button");
//   if (auto it = attributes.find("web.id"); it != attributes.end()) use(it->second);
//
// Iterators and references are invalidated by any insertion or erasure.

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kernel/tree/attribute_value.hpp"

namespace quorbelui {

class Attributes {
 public:
  using key_type = std::string;
  using mapped_type = AttributeValue;
  using value_type = std::pair<std::string, AttributeValue>;
  using iterator = std::vector<value_type>::iterator;
  using const_iterator = std::vector<value_type>::const_iterator;
  using size_type = std::size_t;

  Attributes() = default;
  // Like a map's: of repeated keys the first is kept.
  Attributes(std::initializer_list<value_type> entries) { insertRange(entries.begin(), entries.end()); }
  template <typename Iterator>
  Attributes(Iterator first, Iterator last) {
    insertRange(first, last);
  }

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  const_iterator cbegin() const { return entries_.cbegin(); }
  const_iterator cend() const { return entries_.cend(); }

  const value_type* data() const { return entries_.data(); }
  bool empty() const { return entries_.empty(); }
  size_type size() const { return entries_.size(); }
  void clear() { entries_.clear(); }
  void reserve(size_type count) { entries_.reserve(count); }

  iterator lower_bound(std::string_view key) { return entries_.begin() + lowerIndex(key); }
  const_iterator lower_bound(std::string_view key) const { return entries_.begin() + lowerIndex(key); }
  iterator find(std::string_view key) {
    iterator at = lower_bound(key);
    return at != end() && at->first == key ? at : end();
  }
  const_iterator find(std::string_view key) const {
    const_iterator at = lower_bound(key);
    return at != end() && at->first == key ? at : end();
  }
  bool contains(std::string_view key) const { return find(key) != end(); }
  size_type count(std::string_view key) const { return contains(key) ? 1 : 0; }
  const AttributeValue& at(std::string_view key) const {
    const_iterator found = find(key);
    if (found == end()) throw std::out_of_range("no attribute '" + std::string(key) + "'");
    return found->second;
  }
  AttributeValue& at(std::string_view key) {
    iterator found = find(key);
    if (found == end()) throw std::out_of_range("no attribute '" + std::string(key) + "'");
    return found->second;
  }

  // Inserts unless the key is present; the entry and whether it was inserted.
  template <typename Key, typename Value>
  std::pair<iterator, bool> emplace(Key&& key, Value&& value) {
    std::string_view view(key);
    iterator at = insertionPoint(view);
    if (at != end() && at->first == view) return {at, false};
    return {entries_.emplace(at, std::string(std::forward<Key>(key)), AttributeValue(std::forward<Value>(value))), true};
  }
  template <typename Key, typename Value>
  std::pair<iterator, bool> try_emplace(Key&& key, Value&& value) {
    return emplace(std::forward<Key>(key), std::forward<Value>(value));
  }
  // The hint is only a speed-up: the entry lands in key order either way.
  template <typename Key, typename Value>
  iterator emplace_hint(const_iterator hint, Key&& key, Value&& value) {
    std::string_view view(key);
    if (fitsBefore(hint, view)) {
      return entries_.emplace(hint, std::string(std::forward<Key>(key)), AttributeValue(std::forward<Value>(value)));
    }
    return emplace(std::forward<Key>(key), std::forward<Value>(value)).first;
  }
  std::pair<iterator, bool> insert(value_type entry) { return emplace(std::move(entry.first), std::move(entry.second)); }
  // Inserts, or replaces the value of the present key.
  template <typename Key, typename Value>
  std::pair<iterator, bool> insert_or_assign(Key&& key, Value&& value) {
    std::string_view view(key);
    iterator at = insertionPoint(view);
    if (at != end() && at->first == view) {
      at->second = AttributeValue(std::forward<Value>(value));
      return {at, false};
    }
    return {entries_.emplace(at, std::string(std::forward<Key>(key)), AttributeValue(std::forward<Value>(value))), true};
  }

  size_type erase(std::string_view key) {
    iterator at = find(key);
    if (at == end()) return 0;
    entries_.erase(at);
    return 1;
  }
  iterator erase(const_iterator at) { return entries_.erase(at); }
  iterator erase(const_iterator first, const_iterator last) { return entries_.erase(first, last); }

  friend bool operator==(const Attributes&, const Attributes&) = default;

 private:
  size_type lowerIndex(std::string_view key) const {
    auto at = std::lower_bound(entries_.begin(), entries_.end(), key,
                               [](const value_type& entry, std::string_view k) { return std::string_view(entry.first) < k; });
    return static_cast<size_type>(at - entries_.begin());
  }
  // Appending is the common case: check the last key before searching.
  iterator insertionPoint(std::string_view key) {
    if (entries_.empty() || std::string_view(entries_.back().first) < key) return end();
    return lower_bound(key);
  }
  bool fitsBefore(const_iterator hint, std::string_view key) const {
    bool afterPrevious = hint == begin() || std::string_view(std::prev(hint)->first) < key;
    bool beforeNext = hint == end() || key < std::string_view(hint->first);
    return afterPrevious && beforeNext;
  }
  template <typename Iterator>
  void insertRange(Iterator first, Iterator last) {
    for (; first != last; ++first) emplace(first->first, first->second);
  }

  std::vector<value_type> entries_;
};

}  // namespace quorbelui

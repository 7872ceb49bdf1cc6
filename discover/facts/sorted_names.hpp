#pragma once
// A set of names held as one sorted vector without repeats: built once, then
// read, so it costs one allocation where a node-based set costs one per name.

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace quorbelui::discover {

class SortedNames {
 public:
  using const_iterator = std::vector<std::string>::const_iterator;

  SortedNames() = default;
  SortedNames(std::initializer_list<std::string> names) : names_(names) { normalise(); }
  // Takes names already sorted and without repeats.
  static SortedNames fromSorted(std::vector<std::string> names) {
    SortedNames set;
    set.names_ = std::move(names);
    return set;
  }

  bool contains(std::string_view name) const { return std::binary_search(names_.begin(), names_.end(), name); }
  const_iterator begin() const { return names_.begin(); }
  const_iterator end() const { return names_.end(); }
  std::size_t size() const { return names_.size(); }
  bool empty() const { return names_.empty(); }

  // Adds the names of the range, keeping the order and dropping repeats.
  template <typename Iterator>
  void insert(Iterator first, Iterator last) {
    std::size_t kept = names_.size();
    names_.insert(names_.end(), first, last);
    if (names_.size() == kept) return;
    std::sort(names_.begin() + static_cast<std::ptrdiff_t>(kept), names_.end());
    std::inplace_merge(names_.begin(), names_.begin() + static_cast<std::ptrdiff_t>(kept), names_.end());
    names_.erase(std::unique(names_.begin(), names_.end()), names_.end());
  }

  friend bool operator==(SortedNames const&, SortedNames const&) = default;

 private:
  void normalise() {
    std::sort(names_.begin(), names_.end());
    names_.erase(std::unique(names_.begin(), names_.end()), names_.end());
  }

  std::vector<std::string> names_;
};

}  // namespace quorbelui::discover

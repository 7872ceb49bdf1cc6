#pragma once
// Reading the members of JSON objects: the keys a reader knows, found in one
// pass over an object, and all members in key order.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/json_reader.hpp"

namespace quorbelui::foundation {

// The keys a reader knows, fixed when the program is compiled.
template <std::size_t N>
struct JsonKeys {
  static_assert(N <= 32, "a reader knows at most 32 keys");

  template <class... Names>
  consteval JsonKeys(Names... given) : names{std::string_view(given)...} {}

  // Fails to compile for a name that is not one of the keys.
  consteval std::size_t indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < N; ++i)
      if (names[i] == name) return i;
    throw "not one of the reader's keys";
  }

  // The index of the key, or N; the search starts at `from`, where the key
  // after the previous one usually is.
  std::size_t find(std::string_view key, std::size_t from) const {
    for (std::size_t step = 0; step < N; ++step) {
      std::size_t i = from + step < N ? from + step : from + step - N;
      if (same(names[i], key)) return i;
    }
    return N;
  }

  // Keys are short: two loads that cover the key from both ends, overlapping
  // in the middle, beat both a byte loop and a call to memcmp.
  static bool same(std::string_view a, std::string_view b) {
    std::size_t n = a.size();
    if (n != b.size()) return false;
    if (n >= 8) return sameWords<std::uint64_t>(a, b, n);
    if (n >= 4) return sameWords<std::uint32_t>(a, b, n);
    for (std::size_t k = 0; k < n; ++k)
      if (a[k] != b[k]) return false;
    return true;
  }

  // For keys of at least sizeof(Word) bytes and at most twice that; longer
  // keys are compared a word at a time first.
  template <class Word>
  static bool sameWords(std::string_view a, std::string_view b, std::size_t n) {
    std::size_t k = 0;
    for (; k + 2 * sizeof(Word) < n; k += sizeof(Word))
      if (word<Word>(a.data() + k) != word<Word>(b.data() + k)) return false;
    return word<Word>(a.data() + k) == word<Word>(b.data() + k) &&
           word<Word>(a.data() + n - sizeof(Word)) == word<Word>(b.data() + n - sizeof(Word));
  }

  template <class Word>
  static Word word(const char* at) {
    Word w;
    std::memcpy(&w, at, sizeof w);
    return w;
  }

  std::array<std::string_view, N> names;
};

template <class... Names>
JsonKeys(Names...) -> JsonKeys<sizeof...(Names)>;

// The members of one object under the keys a reader knows, found in one
// pass; of a key given twice the last one counts, and other keys are
// ignored. The object must outlive this and the path must outlive it too.
template <const auto& Keys>
class JsonMembers {
 public:
  static constexpr std::size_t kCount = Keys.names.size();

  // One of the keys, named in the source: members.read("id", readString).
  class Key {
   public:
    template <std::size_t M>
    consteval Key(const char (&name)[M]) : index(Keys.indexOf(std::string_view(name, M - 1))) {}
    std::size_t index;
  };

  // Fails with a type mismatch when the value is not an object.
  JsonMembers(JsonValue object, const JsonPath& path) : path_(path) {
    std::size_t hint = 0;
    for (auto [key, value] : readObject(object, path)) {
      std::size_t i = Keys.find(key, hint);
      if (i == kCount) continue;
      values_[i] = JsonValue(value);
      present_ |= std::uint32_t(1) << i;
      hint = i + 1 < kCount ? i + 1 : 0;
    }
  }

  const JsonPath& path() const { return path_; }

  // The member's value, a null included; fails when the key is missing.
  JsonValue require(Key key) const {
    if (!has(key.index)) throw JsonError::keyNotFound(Keys.names[key.index], path_);
    return values_[key.index];
  }

  // The member's value; none for a missing key or null.
  std::optional<JsonValue> optional(Key key) const {
    if (!has(key.index) || values_[key.index].isNull()) return std::nullopt;
    return values_[key.index];
  }

  // The required member read with `read(value, path)`.
  template <class Read>
  auto read(Key key, Read read) const {
    JsonValue value = require(key);
    return read(value, path_.key(Keys.names[key.index]));
  }

  // The member read with `read(value, path)`; none for a missing key or null.
  template <class Read>
  auto readOptional(Key key, Read read) const -> std::optional<decltype(read(JsonValue(), JsonPath()))> {
    std::optional<JsonValue> value = optional(key);
    if (!value) return std::nullopt;
    return read(*value, path_.key(Keys.names[key.index]));
  }

 private:
  bool has(std::size_t index) const { return (present_ >> index) & 1; }

  const JsonPath& path_;
  std::array<JsonValue, kCount> values_{};
  std::uint32_t present_ = 0;
};

// Calls `visit(key, value)` for every member of the object in the byte order
// of the keys; of a key given twice only the last one. Fails with a type
// mismatch when the value is not an object.
template <class Visit>
void forEachMemberInKeyOrder(JsonValue object, const JsonPath& path, Visit visit) {
  simdjson::dom::object members = readObject(object, path);
  // Written documents hold their keys in order already.
  bool ordered = true;
  std::string_view previous;
  bool first = true;
  for (auto [key, value] : members) {
    if (!first && !(previous < key)) {
      ordered = false;
      break;
    }
    previous = key;
    first = false;
  }
  if (ordered) {
    for (auto [key, value] : members) visit(key, JsonValue(value));
    return;
  }
  std::vector<std::pair<std::string_view, JsonValue>> sorted;
  for (auto [key, value] : members) sorted.emplace_back(key, JsonValue(value));
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < sorted.size(); ++i)
    if (i + 1 == sorted.size() || sorted[i + 1].first != sorted[i].first) visit(sorted[i].first, sorted[i].second);
}

}  // namespace quorbelui::foundation

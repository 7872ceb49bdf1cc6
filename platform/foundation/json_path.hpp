#pragma once
// Where a value lies inside a JSON document being read, for the errors that
// name it ("children[2].frame").

#include <cstddef>
#include <string>
#include <string_view>

namespace quorbelui::foundation {

// Frames live on the stack of the reader, each pointing to its parent; the
// text is built only when an error needs it.
class JsonPath {
 public:
  JsonPath() = default;
  JsonPath key(std::string_view name) const { return JsonPath(this, name, 0, false); }
  JsonPath index(std::size_t position) const { return JsonPath(this, {}, position, true); }
  // Keys joined with ".", indices as "[n]"; empty at the top level.
  std::string text() const;

 private:
  JsonPath(const JsonPath* parent, std::string_view key, std::size_t index, bool isIndex)
      : parent_(parent), key_(key), index_(index), isIndex_(isIndex) {}
  const JsonPath* parent_ = nullptr;
  std::string_view key_;
  std::size_t index_ = 0;
  bool isIndex_ = false;
};

}  // namespace quorbelui::foundation

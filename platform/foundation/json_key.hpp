#pragma once
// A member name fixed when the program is compiled, for the writer's hot
// paths: it is checked then to need no escape, so writing it is one copy.

#include <cstddef>
#include <string_view>

namespace quorbelui::foundation {

class JsonKey {
 public:
  // A name with a control character, '"', '\\' or a byte from 0x80 up does not compile.
  template <std::size_t N>
  consteval explicit JsonKey(const char (&name)[N]) : name_(name, N - 1) {
    for (char c : name_)
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x80 || c == '"' || c == '\\')
        throw "a JsonKey is written without escapes";
  }

  constexpr std::string_view name() const { return name_; }

 private:
  std::string_view name_;
};

}  // namespace quorbelui::foundation

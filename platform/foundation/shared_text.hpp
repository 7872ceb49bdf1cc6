#pragma once
// An immutable text that copies for the price of a pointer: either a view of a
// constant that lives as long as the process, or one owned copy shared by all
// its copies. Lets a million records carry the same constant text without a
// million copies of it.

#include <compare>
#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace quorbelui::foundation {

class SharedText {
 public:
  SharedText() = default;
  // An owned copy of the text, shared by the copies of this value.
  SharedText(std::string text);
  SharedText(std::string_view text) : SharedText(std::string(text)) {}
  SharedText(const char* text) : SharedText(std::string_view(text)) {}

  // The text itself, never copied: it must outlive the process's use of it
  // (a constant's literal).
  static SharedText constant(std::string_view text) { return SharedText(text, nullptr); }

  std::string_view view() const { return view_; }
  operator std::string_view() const { return view_; }
  std::string str() const { return std::string(view_); }
  bool empty() const { return view_.empty(); }

  friend bool operator==(const SharedText& left, const SharedText& right) { return left.view_ == right.view_; }
  friend std::strong_ordering operator<=>(const SharedText& left, const SharedText& right) {
    return left.view_ <=> right.view_;
  }
  friend std::ostream& operator<<(std::ostream& out, const SharedText& text) { return out << text.view_; }

 private:
  SharedText(std::string_view view, std::nullptr_t) : view_(view) {}

  std::shared_ptr<const std::string> owned_;
  std::string_view view_;
};

}  // namespace quorbelui::foundation

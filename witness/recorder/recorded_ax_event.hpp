#pragma once
// One interaction observed in a running application, its element named by a
// label: a press, a piece of text typed into it or its whole value after a
// change, or focus coming to it.

#include <string>

namespace quorbelui::witness {

struct RecordedAXEvent {
  enum class Kind { press, type, focus };

  // What stands for the text typed into a secure field.
  static constexpr const char* redacted = "[REDACTED]";

  Kind kind = Kind::press;
  std::string node;
  std::string text;
  // A type event that holds the element's whole value, not one more piece of it.
  bool wholeValue = false;

  static RecordedAXEvent press(std::string node) { return {Kind::press, std::move(node), {}, false}; }
  // Keystrokes: the characters one key produced.
  static RecordedAXEvent type(std::string node, std::string text) {
    return {Kind::type, std::move(node), std::move(text), false};
  }
  // A value change: the element's text as it now is.
  static RecordedAXEvent value(std::string node, std::string text) {
    return {Kind::type, std::move(node), std::move(text), true};
  }
  static RecordedAXEvent focus(std::string node) { return {Kind::focus, std::move(node), {}, false}; }

  friend bool operator==(const RecordedAXEvent&, const RecordedAXEvent&) = default;
};

}  // namespace quorbelui::witness

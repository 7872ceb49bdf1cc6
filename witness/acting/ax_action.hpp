#pragma once
// One action on one accessibility element, parsed from a verb and an optional
// value: a named AX action, a value write, a scroll, typing, a key chord, a
// drag, focus, a click or a hover.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "witness/input/key_chord.hpp"
#include "witness/input/native_input.hpp"

namespace quorbelui::witness {

struct AXAction {
  enum class Kind { perform, setValue, scrollTo, type, key, drag, focus, click, hover };

  Kind kind = Kind::focus;
  // perform: the AX action name; setValue and type: the text.
  std::string text;
  // scrollTo: a fraction in 0...1.
  double fraction = 0;
  KeyChord chord;
  // drag: the end point in global coordinates.
  NativeInput::Point to;

  // The 18 verbs callers show, in order; "ax:<AXName>" stands for the raw form.
  static const std::vector<std::string>& verbs();
  // Nothing when the verb is unknown or its value missing or malformed.
  static std::optional<AXAction> parse(std::string_view verb, std::optional<std::string_view> value);
  // "AXPress", "set-value", "scroll-to 0.5", "type", ...
  std::string description() const;

  friend bool operator==(const AXAction&, const AXAction&) = default;
};

// A whole text read as one number in the C locale, with nothing before or after it.
std::optional<double> parseCNumber(std::string_view text);

}  // namespace quorbelui::witness

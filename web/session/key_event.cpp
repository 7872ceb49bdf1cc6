#include "web/session/key_event.hpp"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/foundation/unicode.hpp"
#include "web/devtools/web_browser_error.hpp"

namespace quorbelui::web {
namespace {

constexpr const char* kUnknownModifier = "unknown key modifier";
constexpr const char* kUnsupportedKey = "unsupported key name";

constexpr std::int64_t kAlt = 1;
constexpr std::int64_t kControl = 2;
constexpr std::int64_t kMeta = 4;
constexpr std::int64_t kShift = 8;

constexpr std::array<std::pair<std::string_view, std::int64_t>, 4> kModifiers{{
    {"alt", kAlt},
    {"control", kControl},
    {"meta", kMeta},
    {"shift", kShift},
}};

constexpr std::array<std::pair<std::string_view, std::int64_t>, 14> kNamedKeys{{
    {"Enter", 13},
    {"Tab", 9},
    {"Escape", 27},
    {"Backspace", 8},
    {"Delete", 46},
    {"ArrowLeft", 37},
    {"ArrowUp", 38},
    {"ArrowRight", 39},
    {"ArrowDown", 40},
    {"Home", 36},
    {"End", 35},
    {"PageUp", 33},
    {"PageDown", 34},
    {"Space", 32},
}};

// The US layout's codes of the unshifted punctuation keys. Other characters
// have no key of their own and send 0, so that none of them borrows the code
// of an editing key ("." is Delete's 46 as a character code).
constexpr std::array<std::pair<char, std::int64_t>, 11> kPunctuation{{
    {';', 186},
    {'=', 187},
    {',', 188},
    {'-', 189},
    {'.', 190},
    {'/', 191},
    {'`', 192},
    {'[', 219},
    {'\\', 220},
    {']', 221},
    {'\'', 222},
}};

constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kLastAscii = 0x7F;
constexpr std::int64_t kSpaceCode = 32;

std::int64_t modifierMask(const std::vector<std::string>& names) {
  std::int64_t mask = 0;
  for (const std::string& name : names) {
    const std::string lowered = foundation::toLowerCase(name);
    bool found = false;
    for (const auto& [modifier, bit] : kModifiers) {
      if (modifier != lowered) continue;
      mask |= bit;
      found = true;
    }
    if (!found) throw WebBrowserError::invalidWebOperation(kUnknownModifier);
  }
  return mask;
}

std::optional<std::int64_t> namedKeyCode(const std::string& key) {
  for (const auto& [name, code] : kNamedKeys)
    if (name == key) return code;
  return std::nullopt;
}

bool isSingleAsciiCharacter(const std::string& key) {
  if (foundation::graphemeCount(key) != 1) return false;
  for (char32_t point : foundation::codePoints(key))
    if (point < kFirstPrintable || point > kLastAscii) return false;
  return true;
}

std::int64_t characterCode(char character) {
  if (character >= 'a' && character <= 'z') return character - 'a' + 'A';
  if ((character >= 'A' && character <= 'Z') || (character >= '0' && character <= '9')) return character;
  if (character == ' ') return kSpaceCode;
  for (const auto& [mark, code] : kPunctuation)
    if (mark == character) return code;
  return 0;
}

}  // namespace

CDPValue::Object keyDownParameters(const std::string& key, const std::vector<std::string>& modifiers) {
  const std::int64_t mask = modifierMask(modifiers);
  const std::optional<std::int64_t> named = namedKeyCode(key);
  if (!named && !isSingleAsciiCharacter(key)) throw WebBrowserError::invalidWebOperation(kUnsupportedKey);
  const std::string value = key == "Space" ? " " : key;
  CDPValue::Object parameters{
      {"type", "keyDown"},
      {"key", value},
      {"modifiers", mask},
      {"windowsVirtualKeyCode", named ? *named : characterCode(key.front())},
  };
  if (foundation::toLowerCase(key) == "a" && (mask & (kControl | kMeta)) != 0)
    parameters["commands"] = CDPValue::Array{"selectAll"};
  if (key == "Enter")
    parameters["text"] = "\r";
  else if (foundation::graphemeCount(value) == 1 && (mask & (kAlt | kControl | kMeta)) == 0)
    parameters["text"] = value;
  return parameters;
}

CDPValue::Object keyUpParameters(CDPValue::Object keyDown) {
  keyDown["type"] = "keyUp";
  keyDown.erase("text");
  keyDown.erase("commands");
  return keyDown;
}

}  // namespace quorbelui::web

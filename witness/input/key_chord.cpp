#include "witness/input/key_chord.hpp"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/unicode.hpp"
#include "witness/input/native_input_failure.hpp"

namespace quorbelui::witness {
namespace {

const std::map<std::string, std::uint16_t, std::less<>>& keyTable() {
  // Built once; a function-local static is initialised safely from any thread.
  static const std::map<std::string, std::uint16_t, std::less<>> table{
      {"a", 0},       {"s", 1},        {"d", 2},        {"f", 3},          {"h", 4},          {"g", 5},
      {"z", 6},       {"x", 7},        {"c", 8},        {"v", 9},          {"b", 11},         {"q", 12},
      {"w", 13},      {"e", 14},       {"r", 15},       {"y", 16},         {"t", 17},         {"1", 18},
      {"2", 19},      {"3", 20},       {"4", 21},       {"6", 22},         {"5", 23},         {"=", 24},
      {"9", 25},      {"7", 26},       {"-", 27},       {"8", 28},         {"0", 29},         {"]", 30},
      {"o", 31},      {"u", 32},       {"[", 33},       {"i", 34},         {"p", 35},         {"return", 36},
      {"enter", 36},  {"l", 37},       {"j", 38},       {"'", 39},         {"k", 40},         {";", 41},
      {"\\", 42},     {",", 43},       {"/", 44},       {"n", 45},         {"m", 46},         {".", 47},
      {"tab", 48},    {"space", 49},   {"`", 50},       {"backspace", 51}, {"escape", 53},    {"esc", 53},
      {"f1", 122},    {"f2", 120},     {"f3", 99},      {"f4", 118},       {"f5", 96},        {"f6", 97},
      {"f7", 98},     {"f8", 100},     {"f9", 101},     {"f10", 109},      {"f11", 103},      {"f12", 111},
      {"home", 115},  {"pageup", 116}, {"delete", 117}, {"end", 119},      {"pagedown", 121}, {"left", 123},
      {"right", 124}, {"down", 125},   {"up", 126},
  };
  return table;
}

std::uint64_t modifierFlag(std::string_view word) {
  if (word == "cmd" || word == "command") return KeyChord::commandFlag;
  if (word == "ctrl" || word == "control") return KeyChord::controlFlag;
  if (word == "alt" || word == "option") return KeyChord::alternateFlag;
  if (word == "shift") return KeyChord::shiftFlag;
  return 0;
}

}  // namespace

std::string_view trimSpacesAndTabs(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

KeyChord KeyChord::parse(std::string_view text) {
  std::string lower = foundation::toLowerCase(text);
  std::vector<std::string_view> pieces;
  std::string_view rest = lower;
  for (std::size_t plus = rest.find('+'); plus != std::string_view::npos; plus = rest.find('+')) {
    pieces.push_back(trimSpacesAndTabs(rest.substr(0, plus)));
    rest.remove_prefix(plus + 1);
  }
  pieces.push_back(trimSpacesAndTabs(rest));

  auto key = keyTable().find(pieces.back());
  if (key == keyTable().end()) throw NativeInputFailure::invalidKeyChord();
  KeyChord chord{key->second, 0};
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
    std::uint64_t flag = modifierFlag(pieces[i]);
    if (flag == 0 || (chord.rawFlags & flag) != 0) throw NativeInputFailure::invalidKeyChord();
    chord.rawFlags |= flag;
  }
  return chord;
}

}  // namespace quorbelui::witness

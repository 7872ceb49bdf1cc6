#include "web/rules/key_shortcuts.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "platform/foundation/unicode.hpp"

namespace quorbelui::web {
namespace {

constexpr std::array<std::string_view, 11> kModifierWords = {"ctrl",    "control", "strg",   "alt", "shift", "cmd",
                                                             "command", "meta",    "option", "opt", "super"};
constexpr std::array<std::string_view, 4> kModifierSymbols = {"\u2318", "\u2325", "\u21E7", "\u2303"};
constexpr std::array<std::string_view, 22> kKeyNames = {
    "enter",  "return",   "esc",  "escape", "space", "tab",  "delete", "del",   "backspace", "home", "end",
    "pageup", "pagedown", "pgup", "pgdn",   "up",    "down", "left",   "right", "insert",    "ins",  "comma"};

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSpace(char c) { return c == ' ' || c == '\t'; }

std::size_t skipSpaces(std::string_view text, std::size_t at) {
  while (at < text.size() && isSpace(text[at])) ++at;
  return at;
}

// A function key: F1 to F24.
bool isFunctionKey(std::string_view word) {
  if (word.size() < 2 || word.size() > 3 || word[0] != 'f') return false;
  for (std::size_t k = 1; k < word.size(); ++k)
    if (!isDigit(word[k])) return false;
  return true;
}

// A key at `at`, after a joiner: one letter or digit, a named key, a function key or another modifier, or a
// character of any other kind (a punctuation key, a symbol). A longer word is not a key: "alt-text", "shift-click".
bool keyFollows(std::string_view text, std::size_t at) {
  at = skipSpaces(text, at);
  if (at >= text.size()) return false;
  if (!isLetter(text[at]) && !isDigit(text[at])) return true;
  std::size_t end = at;
  while (end < text.size() && (isLetter(text[end]) || isDigit(text[end]))) ++end;
  const std::string_view word = text.substr(at, end - at);
  return word.size() == 1 || std::ranges::find(kKeyNames, word) != kKeyNames.end() ||
         std::ranges::find(kModifierWords, word) != kModifierWords.end() || isFunctionKey(word);
}

// A modifier word at `at` (a word of its own), joined by "+" or "-" to a key.
bool modifierWordAt(std::string_view text, std::size_t at, std::string_view word) {
  if (text.substr(at, word.size()) != word || (at > 0 && isLetter(text[at - 1]))) return false;
  std::size_t next = at + word.size();
  if (next < text.size() && isLetter(text[next])) return false;
  next = skipSpaces(text, next);
  if (next >= text.size() || (text[next] != '+' && text[next] != '-')) return false;
  return keyFollows(text, next + 1);
}

// A modifier symbol at `at`, before a key, with or without a joiner.
bool modifierSymbolAt(std::string_view text, std::size_t at, std::string_view symbol) {
  if (text.substr(at, symbol.size()) != symbol) return false;
  std::size_t next = skipSpaces(text, at + symbol.size());
  if (next < text.size() && (text[next] == '+' || text[next] == '-')) ++next;
  return keyFollows(text, next);
}

}  // namespace

bool namesKeyShortcut(std::string_view text) {
  const std::string lower = foundation::toLowerCase(text);
  const std::string_view view = lower;
  for (std::size_t at = 0; at < view.size(); ++at) {
    for (std::string_view word : kModifierWords)
      if (modifierWordAt(view, at, word)) return true;
    for (std::string_view symbol : kModifierSymbols)
      if (modifierSymbolAt(view, at, symbol)) return true;
  }
  return false;
}

}  // namespace quorbelui::web

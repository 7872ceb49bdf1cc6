#pragma once
// Unicode text helpers (ICU underneath). All texts are UTF-8.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorbelui::foundation {

bool isAscii(std::string_view text);
bool isValidUtf8(std::string_view text);

// The UTF-8 sequence that starts at text[i]: when well formed, its length;
// when not, the length of its longest start that could still have been
// well formed (at least 1), which one U+FFFD replaces.
struct Utf8Sequence {
  std::size_t length;
  bool wellFormed;
};
Utf8Sequence utf8SequenceAt(std::string_view text, std::size_t i);
// Replaces every ill-formed UTF-8 sequence with U+FFFD.
std::string repairUtf8(std::string_view text);

// Canonical composition (NFC). ASCII and already-normalised text is returned unchanged.
std::string toNFC(std::string_view text);

// User-perceived characters (extended grapheme clusters).
std::size_t graphemeCount(std::string_view text);
// The first `count` user-perceived characters (all of the text when it has fewer).
std::string graphemePrefix(std::string_view text, std::size_t count);

// The user-perceived characters of the text, in order.
std::vector<std::string> graphemeClusters(std::string_view text);

// The code points of valid UTF-8 text (ill-formed bytes give U+FFFD).
std::vector<char32_t> codePoints(std::string_view text);
void appendUtf8(std::string& out, char32_t codePoint);

// The Unicode general category of a code point, as ICU's UCharCategory value.
int generalCategory(char32_t codePoint);
bool isLetterOrDigit(char32_t codePoint);
// The Unicode Alphabetic property.
bool isAlphabetic(char32_t codePoint);
bool isWhitespace(char32_t codePoint);
// The text without the white space (line breaks included) at both ends.
std::string trimWhitespace(std::string_view text);

// Full lower-casing under the root locale.
std::string toLowerCase(std::string_view text);
// Full upper-casing under the root locale.
std::string toUpperCase(std::string_view text);

}  // namespace quorbelui::foundation

namespace quorbelui::foundation {

// General categories Cc and Cf: C0 and C1 controls and format characters such as U+200B.
bool isControlOrFormat(char32_t codePoint);
// General category Zs (the space separators).
bool isSpaceSeparator(char32_t codePoint);
// A Unicode numeric type of decimal, digit or numeric ("7", "²", "½", "Ⅻ").
bool hasNumericType(char32_t codePoint);

}  // namespace quorbelui::foundation

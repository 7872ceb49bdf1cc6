#pragma once
// The strict, token-by-token look at outside JSON text that the reader falls
// back on when the fast parser refuses it: it names the first fault exactly,
// by line and column, or finds the text acceptable after all.

#include <functional>
#include <string>
#include <string_view>

namespace quorbelui::foundation {

// Throws a data-corrupted JsonError "JSON text is malformed: <fault>" for
// text that is not one JSON value. Otherwise gives the same value's text in
// the form the fast parser takes: without a leading byte-order mark, ending
// where a NUL byte ends the input, and with integers beyond the 64-bit
// ranges written as decimals, which they are read as.
std::string acceptedJsonText(std::string_view text);

// The tokens that carry a value's structure and its scalars (numbers,
// strings, true, false, null).
enum class JsonToken { beginObject, endObject, beginArray, endArray, key, scalar };
// Receives a token and its source text: a key or a scalar as written, quotes
// and escapes included; a bracket alone.
using JsonTokenVisitor = std::function<void(JsonToken, std::string_view)>;

// Walks the text as acceptedJsonText checks it, handing each token to
// `visit` in order, and fails as it does; numbers of any magnitude are taken,
// as the grammar allows, since their text is all a visitor gets.
void walkJsonTokens(std::string_view text, const JsonTokenVisitor& visit);

}  // namespace quorbelui::foundation

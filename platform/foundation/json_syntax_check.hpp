#pragma once
// The strict, token-by-token look at outside JSON text that the reader falls
// back on when the fast parser refuses it: it names the first fault exactly,
// by line and column, or finds the text acceptable after all.

#include <string>
#include <string_view>

namespace quorbelui::foundation {

// Throws a data-corrupted JsonError "JSON text is malformed: <fault>" for
// text that is not one JSON value. Otherwise gives the same value's text in
// the form the fast parser takes: without a leading byte-order mark, ending
// where a NUL byte ends the input, and with integers beyond the 64-bit
// ranges written as decimals, which they are read as.
std::string acceptedJsonText(std::string_view text);

}  // namespace quorbelui::foundation

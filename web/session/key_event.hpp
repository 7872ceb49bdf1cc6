#pragma once
// The DevTools key event of one key press: modifier names to their mask, key
// names to their Windows virtual key codes, and the text and editing
// commands that go with the key-down.

#include <string>
#include <vector>

#include "web/devtools/cdp_value.hpp"

namespace quorbelui::web {

// The key-down parameters of "Input.dispatchKeyEvent". Fails with "unknown
// key modifier" (checked first) or "unsupported key name".
CDPValue::Object keyDownParameters(const std::string& key, const std::vector<std::string>& modifiers);
// The matching key-up: the same key, code and modifiers, no text or commands.
CDPValue::Object keyUpParameters(CDPValue::Object keyDown);

}  // namespace quorbelui::web

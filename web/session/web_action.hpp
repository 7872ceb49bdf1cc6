#pragma once
// One action on a page: a node id names a node of the latest rendered tree
// by its id or by its structural path.

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quorbelui::web {

struct ClickAction {
  std::string nodeID;
};

// Literal text typed into an editable node.
struct TypeAction {
  std::string nodeID;
  std::string text;
};

// A credential reference resolved and its secret typed into the node.
struct CredentialAction {
  std::string nodeID;
  std::string reference;
};

// One key with modifiers, after focusing the node when one is given.
struct KeyAction {
  std::optional<std::string> nodeID;
  std::string key;
  std::vector<std::string> modifiers;
};

// Clicks a button, presses Enter in a field, or clicks the first visible
// button inside the node.
struct SubmitAction {
  std::string nodeID;
};

using WebAction = std::variant<ClickAction, TypeAction, CredentialAction, KeyAction, SubmitAction>;

}  // namespace quorbelui::web

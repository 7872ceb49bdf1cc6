#pragma once
// Reading a tree document's nodes in pre-order in one walk over its text,
// without building the parsed form of the whole document first: the text and
// an index of its structural characters are all the walk holds beside the
// nodes.
//
// The walk takes only documents it can read exactly as the parsed-form reader
// does: well-formed UTF-8 JSON whose objects hold only known keys, each once,
// with values of the expected types, attribute keys in increasing byte order,
// and no key or member name escaped. For any other text it declines, and the
// caller reads the text with the parsed-form reader, which gives the same
// nodes or reports the document's fault.

#include <optional>
#include <string>
#include <string_view>

#include "kernel/tree/pre_order_nodes.hpp"

namespace quorbelui {

// The nodes, or none when the walk declines the text. The text must have
// foundation::kJsonPadding spare bytes of capacity.
std::optional<PreOrderNodes> walkPreOrderNodes(const std::string& text);
// The same for a text followed by at least foundation::kJsonPadding readable bytes.
std::optional<PreOrderNodes> walkPaddedPreOrderNodes(std::string_view text);

}  // namespace quorbelui

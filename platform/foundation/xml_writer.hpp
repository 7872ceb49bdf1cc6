#pragma once
// XML elements as values, and the text of a document rooted in one.

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/foundation/xml_text.hpp"

namespace quorbelui::foundation {

struct XmlAttribute {
  XmlAttribute(std::string_view name, std::string_view value) : name(name), value(value) {}

  std::string name;
  // Unescaped.
  std::string value;
};

struct XmlElement {
  // Nothing: written "<name .../>". Text: "<name ...>text</name>", even when
  // the text is empty. Children: between an opening and a closing tag, even
  // when there are none.
  using Content = std::variant<std::monostate, std::string, std::vector<XmlElement>>;

  // Element and attribute names are written as given.
  std::string name;
  // Written in this order.
  std::vector<XmlAttribute> attributes = {};
  Content content = {};
};

struct XmlStyle {
  XmlInvalidCharacters invalidCharacters = XmlInvalidCharacters::replace;
  // Elements down to this depth (the root's is 0) each take a line of their
  // own, `indent` once per depth in front; deeper ones stay on their parent's line.
  std::size_t lineDepth = std::numeric_limits<std::size_t>::max();
  std::string_view indent = "  ";
};

// The element with its attributes and content, all text escaped under the
// style's policy, ending with a line feed.
std::string writeXml(const XmlElement& root, const XmlStyle& style);

}  // namespace quorbelui::foundation

#include "platform/foundation/xml_writer.hpp"

#include "platform/foundation/overloaded.hpp"

namespace quorbelui::foundation {

namespace {

void appendIndent(std::string& out, std::size_t depth, const XmlStyle& style) {
  for (std::size_t i = 0; i < depth; ++i) out += style.indent;
}

void appendClosingTag(std::string& out, const std::string& name) {
  out += "</";
  out += name;
  out += '>';
}

void appendElement(std::string& out, const XmlElement& element, std::size_t depth, const XmlStyle& style) {
  bool ownLine = depth <= style.lineDepth;
  if (ownLine) appendIndent(out, depth, style);
  out += '<';
  out += element.name;
  for (const XmlAttribute& attribute : element.attributes) {
    out += ' ';
    out += attribute.name;
    out += "=\"";
    out += xmlEscaped(attribute.value, style.invalidCharacters);
    out += '"';
  }
  std::visit(Overloaded{[&](std::monostate) { out += "/>"; },
                        [&](const std::string& text) {
                          out += '>';
                          out += xmlEscaped(text, style.invalidCharacters);
                          appendClosingTag(out, element.name);
                        },
                        [&](const std::vector<XmlElement>& children) {
                          bool childLines = depth + 1 <= style.lineDepth;
                          out += '>';
                          if (childLines) out += '\n';
                          for (const XmlElement& child : children) appendElement(out, child, depth + 1, style);
                          if (childLines) appendIndent(out, depth, style);
                          appendClosingTag(out, element.name);
                        }},
             element.content);
  if (ownLine) out += '\n';
}

}  // namespace

std::string writeXml(const XmlElement& root, const XmlStyle& style) {
  std::string out;
  appendElement(out, root, 0, style);
  return out;
}

}  // namespace quorbelui::foundation

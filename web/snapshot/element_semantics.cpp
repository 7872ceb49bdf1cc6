#include "web/snapshot/element_semantics.hpp"

#include <algorithm>
#include <array>

#include "platform/foundation/unicode.hpp"
#include "web/parse_double.hpp"

namespace quorbelui::web {
namespace {

using Kind = Role::Kind;

struct RoleEntry {
  std::string_view token;
  Kind kind;
};

constexpr std::array<RoleEntry, 32> kRoleTokens = {{
    {"button", Kind::button},
    {"link", Kind::button},
    {"tab", Kind::button},
    {"checkbox", Kind::toggle},
    {"radio", Kind::toggle},
    {"switch", Kind::toggle},
    {"slider", Kind::slider},
    {"spinbutton", Kind::slider},
    {"textbox", Kind::textField},
    {"searchbox", Kind::textField},
    {"combobox", Kind::textField},
    {"img", Kind::image},
    {"list", Kind::list},
    {"table", Kind::list},
    {"grid", Kind::list},
    {"listitem", Kind::listRow},
    {"row", Kind::listRow},
    {"navigation", Kind::navigation},
    {"tablist", Kind::tabBar},
    {"menu", Kind::menu},
    {"menubar", Kind::menu},
    {"heading", Kind::text},
    {"paragraph", Kind::text},
    {"status", Kind::text},
    {"alert", Kind::text},
    {"none", Kind::container},
    {"presentation", Kind::container},
    {"group", Kind::container},
    {"region", Kind::container},
    {"main", Kind::container},
    {"form", Kind::container},
    {"", Kind::custom},
}};

constexpr std::array<RoleEntry, 15> kTagRoles = {{
    {"#text", Kind::text},
    {"br", Kind::spacer},
    {"wbr", Kind::spacer},
    {"button", Kind::button},
    {"summary", Kind::button},
    {"textarea", Kind::textField},
    {"select", Kind::menu},
    {"img", Kind::image},
    {"svg", Kind::image},
    {"ul", Kind::list},
    {"ol", Kind::list},
    {"table", Kind::list},
    {"li", Kind::listRow},
    {"tr", Kind::listRow},
    {"nav", Kind::navigation},
}};

constexpr std::array<std::string_view, 17> kInteractiveRoleTokens = {
    "button",           "link",          "checkbox", "radio",    "switch",   "slider",
    "spinbutton",       "textbox",       "combobox", "listbox",  "option",   "menuitem",
    "menuitemcheckbox", "menuitemradio", "tab",      "treeitem", "searchbox"};

constexpr std::array<std::string_view, 5> kInteractiveTags = {"button", "input", "select", "textarea", "summary"};
constexpr std::array<std::string_view, 4> kContentlessTags = {"input", "textarea", "script", "style"};

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& list, std::string_view item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

const std::string* attribute(const ElementAttributes& attributes, const std::string& name) {
  auto it = attributes.find(name);
  return it == attributes.end() ? nullptr : &it->second;
}

std::vector<std::string_view> spacePieces(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

Role inputRole(const ElementAttributes& attributes) {
  const std::string* type = attribute(attributes, "type");
  std::string lowered = type ? foundation::toLowerCase(*type) : "text";
  if (lowered == "checkbox" || lowered == "radio") return Kind::toggle;
  if (lowered == "range" || lowered == "number") return Kind::slider;
  if (lowered == "submit" || lowered == "button" || lowered == "reset" || lowered == "image") return Kind::button;
  return Kind::textField;
}

bool isInteractiveRole(std::string_view token) {
  return listed(kInteractiveRoleTokens, foundation::toLowerCase(token));
}

struct PreparedNames {
  std::vector<std::string> contents;
  std::unordered_map<std::string, std::size_t> idOwners;
  std::unordered_map<std::string, std::vector<std::string>> labelTexts;
};

// Each node's text content: a text node's value, else its children's
// contents in order, each followed by a space; controls and scripts give none.
std::vector<std::string> textContents(const NamingTables& tables) {
  std::size_t count = tables.tags.size();
  std::vector<std::vector<std::size_t>> children(count);
  for (std::size_t i = 0; i < count; ++i)
    if (tables.parents[i] >= 0) children[static_cast<std::size_t>(tables.parents[i])].push_back(i);
  std::vector<std::string> contents(count);
  for (std::size_t i = count; i-- > 0;) {
    if (listed(kContentlessTags, tables.tags[i]) || webRole(tables.tags[i], tables.attributes[i]) == Kind::textField)
      continue;
    if (tables.nodeTypes[i] == kTextNode) {
      contents[i] = tables.values[i].value_or("");
      continue;
    }
    std::size_t length = 0;
    for (std::size_t child : children[i]) length += contents[child].size() + 1;
    contents[i].reserve(length);
    for (std::size_t child : children[i]) (contents[i] += contents[child]) += ' ';
  }
  return contents;
}

PreparedNames prepare(const NamingTables& tables) {
  PreparedNames prepared{textContents(tables), {}, {}};
  for (std::size_t i = 0; i < tables.tags.size(); ++i) {
    if (const std::string* id = attribute(tables.attributes[i], "id")) prepared.idOwners.try_emplace(*id, i);
    const std::string* target = attribute(tables.attributes[i], "for");
    if (tables.tags[i] == "label" && target)
      if (std::optional<std::string> text = normalizedText(prepared.contents[i]))
        prepared.labelTexts[*target].push_back(std::move(*text));
  }
  return prepared;
}

std::optional<std::string> normalizedAttribute(const ElementAttributes& attributes, const std::string& name) {
  const std::string* value = attribute(attributes, name);
  return value ? normalizedText(*value) : std::nullopt;
}

std::optional<std::string> joinedNormalized(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) joined += (joined.empty() ? "" : " ") + text;
  return normalizedText(joined);
}

std::optional<std::string> labelName(std::size_t i, const NamingTables& tables, const PreparedNames& prepared) {
  if (const std::string* id = attribute(tables.attributes[i], "id")) {
    auto labels = prepared.labelTexts.find(*id);
    if (labels != prepared.labelTexts.end()) return joinedNormalized(labels->second);
  }
  for (std::int64_t at = tables.parents[i]; at >= 0; at = tables.parents[static_cast<std::size_t>(at)]) {
    auto ancestor = static_cast<std::size_t>(at);
    if (tables.tags[ancestor] != "label") continue;
    if (std::optional<std::string> text = normalizedText(prepared.contents[ancestor])) return text;
  }
  return std::nullopt;
}

std::optional<std::string> accessibleName(std::size_t i, const NamingTables& tables, const PreparedNames& prepared) {
  const ElementAttributes& attributes = tables.attributes[i];
  const std::string& tag = tables.tags[i];
  if (const std::string* labelledBy = attribute(attributes, "aria-labelledby")) {
    std::vector<std::string> texts;
    const std::string ids = normalizedText(*labelledBy).value_or("");
    for (std::string_view id : spacePieces(ids)) {
      auto owner = prepared.idOwners.find(std::string(id));
      if (owner == prepared.idOwners.end()) continue;
      if (std::optional<std::string> text = normalizedText(prepared.contents[owner->second]))
        texts.push_back(std::move(*text));
    }
    if (std::optional<std::string> name = joinedNormalized(texts)) return name;
  }
  if (std::optional<std::string> name = normalizedAttribute(attributes, "aria-label")) return name;
  Role role = webRole(tag, attributes);
  Kind kind = role.kind();
  bool labelable = kind == Kind::button || kind == Kind::toggle || kind == Kind::slider || kind == Kind::textField ||
                   kind == Kind::menu || tag == "select";
  if (labelable)
    if (std::optional<std::string> name = labelName(i, tables, prepared)) return name;
  const std::string* type = attribute(attributes, "type");
  if (kind == Kind::image || (tag == "input" && type && *type == "image"))
    if (std::optional<std::string> name = normalizedAttribute(attributes, "alt")) return name;
  if (kind == Kind::button) {
    if (std::optional<std::string> name = normalizedText(prepared.contents[i])) return name;
    if (tag == "input")
      if (std::optional<std::string> name = normalizedAttribute(attributes, "value")) return name;
  }
  if (std::optional<std::string> name = normalizedAttribute(attributes, "title")) return name;
  return normalizedAttribute(attributes, "placeholder");
}

}  // namespace

Role webRole(std::string_view tag, const ElementAttributes& attributes) {
  if (const std::string* role = attribute(attributes, "role")) {
    std::vector<std::string_view> pieces = spacePieces(*role);
    if (!pieces.empty()) {
      for (const RoleEntry& entry : kRoleTokens)
        if (entry.kind != Kind::custom && entry.token == pieces.front()) return entry.kind;
      return Role::custom("web." + std::string(pieces.front()));
    }
  }
  const std::string* editable = attribute(attributes, "contenteditable");
  if (editable && *editable != "false") return Kind::textField;
  if (tag == "a") return attribute(attributes, "href") ? Kind::button : Kind::container;
  if (tag == "input") return inputRole(attributes);
  for (const RoleEntry& entry : kTagRoles)
    if (entry.token == tag) return entry.kind;
  return Kind::container;
}

bool isKeyboardFocusableElement(std::string_view tag, const ElementAttributes& attributes) {
  if (attribute(attributes, "tabindex")) return true;
  const std::string* editable = attribute(attributes, "contenteditable");
  if (editable && foundation::toLowerCase(*editable) != "false") return true;
  if (listed(kInteractiveTags, tag)) return true;
  if ((tag == "a" || tag == "area") && attribute(attributes, "href")) return true;
  return (tag == "audio" || tag == "video") && attribute(attributes, "controls");
}

bool isDrawingPartTakingFocusByListener(std::string_view tag) {
  static constexpr std::array<std::string_view, 16> kGraphicsTags = {
      "a",       "circle",   "ellipse", "foreignobject", "g",   "image", "line",  "path",
      "polygon", "polyline", "rect",    "svg",           "switch", "text", "tspan", "use"};
  return listed(kGraphicsTags, tag);
}

bool isSkippedByTab(const ElementAttributes& attributes) {
  const std::string* tabIndex = attribute(attributes, "tabindex");
  if (!tabIndex) return false;
  std::optional<double> order = parseDouble(*tabIndex);
  return order && *order < 0;
}

bool isInteractiveElement(std::string_view tag, const ElementAttributes& attributes) {
  if (isKeyboardFocusableElement(tag, attributes)) return true;
  if (const std::string* role = attribute(attributes, "role")) {
    std::vector<std::string_view> pieces = spacePieces(*role);
    return std::any_of(pieces.begin(), pieces.end(), isInteractiveRole);
  }
  return false;
}

std::vector<bool> elementFlags(std::size_t count, const std::vector<std::int64_t>& nodeTypes,
                               const std::vector<std::string>& tags, const std::vector<ElementAttributes>& attributes,
                               ElementPredicate predicate) {
  std::vector<bool> flags(count, false);
  for (std::size_t i = 0; i < count; ++i) flags[i] = nodeTypes[i] == kElementNode && predicate(tags[i], attributes[i]);
  return flags;
}

std::optional<std::string> normalizedText(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::string out;
  std::string piece;
  auto flush = [&] {
    if (piece.empty()) return;
    if (!out.empty()) out += ' ';
    out += piece;
    piece.clear();
  };
  if (foundation::isAscii(*text)) {
    for (char c : *text) {
      if (foundation::isWhitespace(static_cast<unsigned char>(c)))
        flush();
      else
        piece += c;
    }
  } else {
    for (char32_t codePoint : foundation::codePoints(*text)) {
      if (foundation::isWhitespace(codePoint))
        flush();
      else
        foundation::appendUtf8(piece, codePoint);
    }
  }
  flush();
  if (out.empty()) return std::nullopt;
  return out;
}

std::vector<std::optional<std::string>> accessibleNames(const NamingTables& tables) {
  PreparedNames prepared = prepare(tables);
  std::vector<std::optional<std::string>> names;
  names.reserve(tables.tags.size());
  for (std::size_t i = 0; i < tables.tags.size(); ++i) names.push_back(accessibleName(i, tables, prepared));
  return names;
}

}  // namespace quorbelui::web

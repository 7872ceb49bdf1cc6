#include "web/session/web_selector_target.hpp"

#include <optional>
#include <string>

#include "platform/foundation/unicode.hpp"
#include "web/devtools/web_browser_error.hpp"
#include "web/snapshot/web_attribute_keys.hpp"

namespace quorbelui::web {
namespace {

constexpr const char* kEmptySelector = "target node selector must not be empty";
constexpr const char* kMissing = "target is missing; render again";
constexpr const char* kHidden = "target is hidden; render again";
constexpr const char* kDisabled = "target is disabled; render again";
constexpr std::string_view kTestIDOpening = "[data-testid=\"";
constexpr std::string_view kTestIDClosing = "\"]";
constexpr char32_t kReplacement = 0xFFFD;

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
bool isHexDigit(char c) { return hexValue(c) >= 0; }
bool isCssWhitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// The text a CSS escape sequence stands for: "\" and up to six hex digits
// (with one white space after them) is a code point, "\" and any other
// character is that character.
std::string cssUnescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] != '\\') {
      out += text[i++];
      continue;
    }
    ++i;
    if (i == text.size()) {
      foundation::appendUtf8(out, kReplacement);
      break;
    }
    if (!isHexDigit(text[i])) {
      out += text[i++];
      continue;
    }
    char32_t point = 0;
    for (std::size_t digits = 0; digits < 6 && i < text.size() && isHexDigit(text[i]); ++digits, ++i)
      point = point * 16 + static_cast<char32_t>(hexValue(text[i]));
    if (i < text.size() && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
      i += 2;
    else if (i < text.size() && isCssWhitespace(text[i]))
      ++i;
    const bool valid = point != 0 && point <= 0x10FFFF && !(point >= 0xD800 && point <= 0xDFFF);
    foundation::appendUtf8(out, valid ? point : kReplacement);
  }
  return out;
}

// What a selector names: a node id or structural path, an element id
// ("#" and the id, escaped or not), a test id ([data-testid="…"], escaped),
// or, when nothing else matches, a tag name.
struct SelectorNames {
  std::string_view selector;
  std::string_view elementID;
  std::string unescapedID;
  std::optional<std::string> testID;
  bool tagName = false;

  explicit SelectorNames(std::string_view text)
      : selector(text), elementID(text.front() == '#' ? text.substr(1) : text), unescapedID(cssUnescaped(elementID)) {
    if (text.size() >= kTestIDOpening.size() + kTestIDClosing.size() && text.starts_with(kTestIDOpening) &&
        text.ends_with(kTestIDClosing))
      testID =
          cssUnescaped(text.substr(kTestIDOpening.size(), text.size() - kTestIDOpening.size() - kTestIDClosing.size()));
    tagName = (text.front() >= 'a' && text.front() <= 'z') || (text.front() >= 'A' && text.front() <= 'Z');
    for (char c : text)
      tagName = tagName && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-');
  }
};

bool hasText(const SemanticNode& node, std::string_view key, std::string_view text) {
  const AttributeValue* value = node.attribute(key);
  return value != nullptr && value->stringValue() == text;
}

bool matches(const SemanticNode& node, const SelectorNames& names) {
  if (!node.id.empty() && node.id == names.selector) return true;
  if (!node.structuralPath.empty() && node.structuralPath == names.selector) return true;
  if (names.testID) return hasText(node, keys::testID, *names.testID);
  if (names.elementID.empty()) return false;
  return hasText(node, keys::elementID, names.elementID) || hasText(node, keys::elementID, names.unescapedID);
}

bool matchesTag(const SemanticNode& node, const SelectorNames& names) {
  return names.tagName && hasText(node, keys::tag, foundation::toLowerCase(names.selector));
}

const SemanticNode* firstMatch(const SemanticNode& tree, const SelectorNames& names,
                               bool (*match)(const SemanticNode&, const SelectorNames&)) {
  for (const SemanticNode* node : tree.flattened())
    if (node->structuralPath != tree.structuralPath && match(*node, names)) return node;
  return nullptr;
}

}  // namespace

SemanticNode resolveSelectorTarget(std::string_view selector, const SemanticNode& tree, bool requireVisible) {
  if (selector.empty()) throw WebBrowserError::invalidWebOperation(kEmptySelector);
  const SelectorNames names(selector);
  const SemanticNode* node = firstMatch(tree, names, matches);
  if (node == nullptr) node = firstMatch(tree, names, matchesTag);
  if (node == nullptr) throw WebBrowserError::invalidWebOperation(kMissing);
  if (requireVisible && node->isVisible == false) throw WebBrowserError::invalidWebOperation(kHidden);
  const AttributeValue* enabled = node->attribute(keys::enabled);
  if (enabled != nullptr && enabled->boolValue() == false) throw WebBrowserError::invalidWebOperation(kDisabled);
  return *node;
}

}  // namespace quorbelui::web

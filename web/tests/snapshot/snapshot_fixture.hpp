#pragma once
// Hand-built DOM snapshot results for tests: documents are described node by
// node and turned into the columnar form the browser sends.

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kernel/tree/semantic_node.hpp"
#include "web/devtools/cdp_value.hpp"
#include "web/devtools/web_browser_error.hpp"
#include "web/snapshot/computed_styles.hpp"

namespace quorbelui::web::testing {

// The description of the WebBrowserError that the call throws, else "no failure".
inline std::string failureOf(const std::function<void()>& run) {
  try {
    run();
  } catch (const WebBrowserError& error) {
    return error.what();
  }
  return "no failure";
}

// The defaults of a document node with some properties replaced by name.
inline StyleRow styles(const std::map<std::string, std::string>& overrides = {}) {
  StyleRow row(documentNodeStyleDefaults.begin(), documentNodeStyleDefaults.end());
  for (std::size_t k = 0; k < row.size(); ++k) {
    auto it = overrides.find(std::string(DOMSnapshotAssembly::computedStyles[k]));
    if (it != overrides.end()) row[k] = it->second;
  }
  return row;
}

inline CDPValue rect(double x, double y, double width, double height) {
  return CDPValue::Array{CDPValue(x), CDPValue(y), CDPValue(width), CDPValue(height)};
}

struct FixtureNode {
  std::int64_t parent = -1;
  std::int64_t type = 1;
  std::string name;
  std::int64_t backendID = 0;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::optional<std::string> value;
  // A layout row with these bounds and styles; several rows for fragments.
  std::vector<std::pair<CDPValue, StyleRow>> layout;
  std::optional<CDPValue> clientRect, offsetRect, scrollRect;
  std::vector<CDPValue> textBoxes;
  std::size_t textBoxRow = 0;  // the layout row that holds the text boxes
  bool clickable = false;
  std::optional<std::int64_t> contentDocument;
};

class FixtureSnapshot {
 public:
  struct Document {
    std::optional<std::string> frameID;
    std::vector<FixtureNode> nodes;
    double scrollX = 0, scrollY = 0, contentWidth = 800, contentHeight = 600;
    bool measureInteraction = true;
    std::optional<CDPValue> inlineFragments;

    // Adds a node and returns its index; the backend id defaults to index + 1 + 1000 * document.
    std::int64_t add(FixtureNode node) {
      nodes.push_back(std::move(node));
      return static_cast<std::int64_t>(nodes.size()) - 1;
    }
  };

  Document& document(std::size_t index = 0) {
    while (documents_.size() <= index) documents_.emplace_back();
    return documents_[index];
  }

  std::int64_t intern(const std::string& text) {
    auto it = indices_.find(text);
    if (it != indices_.end()) return it->second;
    auto index = static_cast<std::int64_t>(strings_.size());
    strings_.push_back(text);
    indices_.emplace(text, index);
    return index;
  }

  CDPValue::Object documentObject(std::size_t index) {
    const Document& document = documents_[index];
    CDPValue::Array parents, types, names, values, backendIDs, attributes, clickable, contentIndex, contentValue;
    CDPValue::Array layoutNodes, bounds, styleRows, clientRects, offsetRects, scrollRects, boxIndex, boxBounds;
    for (std::size_t i = 0; i < document.nodes.size(); ++i) {
      const FixtureNode& node = document.nodes[i];
      parents.emplace_back(node.parent);
      types.emplace_back(node.type);
      names.emplace_back(intern(node.name));
      values.emplace_back(node.value ? intern(*node.value) : -1);
      backendIDs.emplace_back(node.backendID ? node.backendID : static_cast<std::int64_t>(i + 1 + 1000 * index));
      CDPValue::Array pairs;
      for (const auto& [name, value] : node.attributes) {
        pairs.emplace_back(intern(name));
        pairs.emplace_back(intern(value));
      }
      attributes.emplace_back(std::move(pairs));
      if (node.clickable) clickable.emplace_back(static_cast<std::int64_t>(i));
      if (node.contentDocument) {
        contentIndex.emplace_back(static_cast<std::int64_t>(i));
        contentValue.emplace_back(*node.contentDocument);
      }
      for (const auto& [box, row] : node.layout) {
        bool textRow = &box == &node.layout[std::min(node.textBoxRow, node.layout.size() - 1)].first;
        for (const CDPValue& text : textRow ? node.textBoxes : std::vector<CDPValue>{}) {
          boxIndex.emplace_back(static_cast<std::int64_t>(layoutNodes.size()));
          boxBounds.push_back(text);
        }
        layoutNodes.emplace_back(static_cast<std::int64_t>(i));
        bounds.push_back(box);
        CDPValue::Array styleIndices;
        for (const std::string& value : row) styleIndices.emplace_back(intern(value));
        styleRows.emplace_back(std::move(styleIndices));
        clientRects.push_back(node.clientRect.value_or(CDPValue::Array{}));
        offsetRects.push_back(node.offsetRect.value_or(CDPValue::Array{}));
        scrollRects.push_back(node.scrollRect.value_or(CDPValue::Array{}));
      }
    }
    CDPValue::Object nodes{
        {"parentIndex", parents},
        {"nodeType", types},
        {"nodeName", names},
        {"nodeValue", values},
        {"backendNodeId", backendIDs},
        {"attributes", attributes},
        {"contentDocumentIndex", CDPValue::Object{{"index", contentIndex}, {"value", contentValue}}}};
    if (document.measureInteraction) nodes.emplace("isClickable", CDPValue::Object{{"index", clickable}});
    CDPValue::Object layout{{"nodeIndex", layoutNodes},   {"bounds", bounds},           {"styles", styleRows},
                            {"clientRects", clientRects}, {"offsetRects", offsetRects}, {"scrollRects", scrollRects}};
    CDPValue::Object object{{"nodes", nodes},
                            {"layout", layout},
                            {"textBoxes", CDPValue::Object{{"layoutIndex", boxIndex}, {"bounds", boxBounds}}},
                            {"scrollOffsetX", document.scrollX},
                            {"scrollOffsetY", document.scrollY},
                            {"contentWidth", document.contentWidth},
                            {"contentHeight", document.contentHeight}};
    if (document.frameID) object.emplace("frameId", intern(*document.frameID));
    if (document.inlineFragments) object.emplace("quorbelInlineFragments", *document.inlineFragments);
    return object;
  }

  CDPValue::Object build() {
    CDPValue::Array documents;
    for (std::size_t k = 0; k < documents_.size(); ++k) documents.emplace_back(documentObject(k));
    CDPValue::Array strings;
    for (const std::string& text : strings_) strings.emplace_back(text);
    return CDPValue::Object{{"strings", strings}, {"documents", documents}};
  }

 private:
  std::vector<Document> documents_;
  std::vector<std::string> strings_;
  std::map<std::string, std::int64_t> indices_;
};

// A node without layout.
inline FixtureNode bareNode(std::int64_t parent, std::int64_t type, std::string name) {
  FixtureNode node;
  node.parent = parent;
  node.type = type;
  node.name = std::move(name);
  return node;
}

inline FixtureNode element(std::int64_t parent, std::string name, CDPValue box, StyleRow row = styles(),
                           std::vector<std::pair<std::string, std::string>> attributes = {}) {
  FixtureNode node = bareNode(parent, 1, std::move(name));
  node.layout.emplace_back(std::move(box), std::move(row));
  node.attributes = std::move(attributes);
  return node;
}

inline FixtureNode textNode(std::int64_t parent, std::string value, CDPValue box, StyleRow row = styles()) {
  FixtureNode node = bareNode(parent, 3, "#text");
  node.value = std::move(value);
  node.layout.emplace_back(std::move(box), std::move(row));
  return node;
}

// A page: "#document" > html > body, returning the body's index.
inline std::int64_t addPage(FixtureSnapshot::Document& document) {
  FixtureNode root = bareNode(-1, 9, "#document");
  root.layout.emplace_back(rect(0, 0, 800, 600), StyleRow{});
  std::int64_t rootIndex = document.add(std::move(root));
  std::int64_t html = document.add(element(rootIndex, "HTML", rect(0, 0, 800, 600)));
  return document.add(element(html, "BODY", rect(0, 0, 800, 600)));
}

// The assembled node of the element with this backend id, or null.
inline const SemanticNode* nodeOf(const SemanticNode& tree, std::int64_t backendID) {
  for (const SemanticNode* node : tree.flattened())
    if (const AttributeValue* id = node->attribute("web.backendID"); id && id->numberValue() == backendID) return node;
  return nullptr;
}

}  // namespace quorbelui::web::testing

namespace quorbelui::web::testing {

// One step into a CDP value: an object member or an array element.
struct Step {
  Step(const char* member) : member(member) {}                 // NOLINT: implicit for short paths
  Step(std::size_t index) : index(index) {}                    // NOLINT
  Step(int index) : index(static_cast<std::size_t>(index)) {}  // NOLINT
  std::optional<std::string> member;
  std::size_t index = 0;
};

// A copy of the value with the member at the path replaced (or added);
// std::nullopt as replacement removes it.
inline CDPValue replaced(const CDPValue& value, const std::vector<Step>& path, std::size_t at,
                         const std::optional<CDPValue>& replacement) {
  const Step& step = path[at];
  bool last = at + 1 == path.size();
  if (step.member) {
    CDPValue::Object object = *value.get<CDPValue::Object>();
    if (last && !replacement)
      object.erase(*step.member);
    else
      object.insert_or_assign(*step.member,
                              last ? *replacement : replaced(object.at(*step.member), path, at + 1, replacement));
    return object;
  }
  CDPValue::Array array = *value.get<CDPValue::Array>();
  array[step.index] = last ? *replacement : replaced(array[step.index], path, at + 1, replacement);
  return array;
}

inline CDPValue::Object replaced(const CDPValue::Object& snapshot, const std::vector<Step>& path,
                                 std::optional<CDPValue> replacement) {
  return *replaced(CDPValue(snapshot), path, 0, replacement).get<CDPValue::Object>();
}

}  // namespace quorbelui::web::testing

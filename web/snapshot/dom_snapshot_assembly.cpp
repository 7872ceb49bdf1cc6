#include "web/snapshot/dom_snapshot_assembly.hpp"

#include <optional>

#include "kernel/tree/semantic_node_json.hpp"
#include "platform/foundation/unicode.hpp"
#include "web/snapshot/document_model.hpp"
#include "web/snapshot/embedded_geometry.hpp"
#include "web/snapshot/snapshot_readers.hpp"
#include "web/snapshot/web_attribute_keys.hpp"

namespace quorbelui::web::DOMSnapshotAssembly {
namespace {

constexpr std::string_view kMissingStringsOrDocuments = "DOM snapshot: missing strings or documents";
constexpr std::string_view kNonStringStringTable = "DOM snapshot: non-string string table";
constexpr std::string_view kTooManyDocuments = "DOM snapshot: too many documents";
constexpr std::string_view kInvalidDocument = "DOM snapshot: invalid document";
constexpr std::string_view kInvalidEmbeddedGraph = "DOM snapshot: invalid embedded document graph";
constexpr std::string_view kOrphanedEmbeddedDocument = "DOM snapshot: orphaned embedded document";
constexpr std::string_view kDepthLimit = "DOM snapshot: node hierarchy exceeds depth limit";

constexpr std::size_t kMaxDocuments = 256;
// Each document is at most 256 levels deep, but frames nest: the grafted tree
// keeps to the depth every tree reader accepts, counting the viewport root.
constexpr std::size_t kMaxGraftedDepth = static_cast<std::size_t>(kMaxTreeDepth) - 1;

StringTable stringTable(const CDPValue::Array& values) {
  StringTable strings;
  strings.reserve(values.size());
  for (const CDPValue& value : values) {
    const std::string* text = value.get<std::string>();
    if (!text) throw snapshotFailure(kNonStringStringTable);
    strings.push_back(*text);
  }
  return strings;
}

// Attaches embedded documents below their owners: each owner's own subtree
// first, then each root of its document, grafted and then moved into the
// owner's coordinates. An explicit stack replaces recursion, so neither node
// depth nor the nesting of frames reaches the call stack.
class ContentGrafter {
 public:
  explicit ContentGrafter(std::vector<std::vector<SemanticNode>> documents)
      : documents_(std::move(documents)), attached_(documents_.size(), false), inAncestry_(documents_.size(), false) {
    attached_[0] = true;
    inAncestry_[0] = true;
    attachedCount_ = 1;
  }

  std::vector<SemanticNode> graftTopLevel() {
    std::vector<SemanticNode> top = std::move(documents_[0]);
    for (SemanticNode& node : top) graft(node);
    if (attachedCount_ != documents_.size()) throw snapshotFailure(kOrphanedEmbeddedDocument);
    return top;
  }

 private:
  struct Frame {
    explicit Frame(SemanticNode* at) : node(at) {}
    SemanticNode* node;
    std::size_t nextChild = 0;
    // Set once the node's own children are done and it owns a document.
    std::optional<std::size_t> document;
    std::size_t firstRoot = 0;
  };

  std::optional<std::size_t> ownedDocument(const SemanticNode& node) {
    const AttributeValue* value = node.attribute(keys::documentIndex);
    std::optional<double> number = value ? value->numberValue() : std::nullopt;
    std::optional<std::int64_t> index = number ? integralValue(*number) : std::nullopt;
    if (!index) return std::nullopt;
    if (*index < 0 || *index >= static_cast<std::int64_t>(documents_.size()) ||
        inAncestry_[static_cast<std::size_t>(*index)])
      throw snapshotFailure(kInvalidEmbeddedGraph);
    auto document = static_cast<std::size_t>(*index);
    if (attached_[document]) throw snapshotFailure(kInvalidEmbeddedGraph);
    attached_[document] = true;
    ++attachedCount_;
    return document;
  }

  static void descend(std::vector<Frame>& stack, SemanticNode& child) {
    if (stack.size() >= kMaxGraftedDepth) throw snapshotFailure(kDepthLimit);
    stack.push_back(Frame{&child});
  }

  void graft(SemanticNode& top) {
    std::vector<Frame> stack{Frame{&top}};
    while (!stack.empty()) {
      Frame& frame = stack.back();
      SemanticNode& node = *frame.node;
      if (!frame.document) {
        if (frame.nextChild < node.children.size()) {
          descend(stack, node.children[frame.nextChild++]);
          continue;
        }
        frame.document = ownedDocument(node);
        if (!frame.document) {
          stack.pop_back();
          continue;
        }
        // The document's roots join the owner's children; the vector does
        // not grow again while they are grafted.
        frame.firstRoot = node.children.size();
        std::vector<SemanticNode>& roots = documents_[*frame.document];
        for (SemanticNode& root : roots) node.children.push_back(std::move(root));
        roots.clear();
        frame.nextChild = frame.firstRoot;
        inAncestry_[*frame.document] = true;
      }
      std::size_t rootIndex = frame.nextChild;
      if (rootIndex > frame.firstRoot) {
        SemanticNode& grafted = node.children[rootIndex - 1];
        grafted = placeEmbeddedRoot(std::move(grafted), node);
      }
      if (rootIndex < node.children.size()) {
        frame.nextChild++;
        descend(stack, node.children[rootIndex]);
        continue;
      }
      inAncestry_[*frame.document] = false;
      stack.pop_back();
    }
  }

  std::vector<std::vector<SemanticNode>> documents_;
  std::vector<bool> attached_;
  std::vector<bool> inAncestry_;
  std::size_t attachedCount_ = 0;
};

// The string table and the documents of a snapshot, checked as every reader needs them.
std::pair<StringTable, const CDPValue::Array*> snapshotTables(const CDPValue::Object& snapshot) {
  const CDPValue::Array* strings = arrayMemberOf(snapshot, "strings");
  const CDPValue::Array* documents = arrayMemberOf(snapshot, "documents");
  if (snapshot.empty() || !strings || !documents || documents->empty())
    throw snapshotFailure(kMissingStringsOrDocuments);
  StringTable table = stringTable(*strings);
  if (documents->size() > kMaxDocuments) throw snapshotFailure(kTooManyDocuments);
  return {std::move(table), documents};
}

const CDPValue::Object& documentObject(const CDPValue& document) {
  const CDPValue::Object* object = document.get<CDPValue::Object>();
  if (!object) throw snapshotFailure(kInvalidDocument);
  return *object;
}

}  // namespace

void assignStructuralPaths(SemanticNode& root, std::string_view rootPath) {
  root.structuralPath = std::string(rootPath);
  std::vector<SemanticNode*> pending{&root};
  while (!pending.empty()) {
    SemanticNode* node = pending.back();
    pending.pop_back();
    for (std::size_t i = 0; i < node->children.size(); ++i) {
      SemanticNode& child = node->children[i];
      child.structuralPath =
          node->structuralPath + "/" + std::string(child.role.identifier()) + "[" + std::to_string(i) + "]";
      pending.push_back(&child);
    }
  }
}

std::vector<InlineCandidate> inlineCandidates(const CDPValue::Object& snapshot) {
  const auto [table, documents] = snapshotTables(snapshot);
  std::vector<InlineCandidate> candidates;
  for (const CDPValue& document : *documents) {
    const DocumentModel model = readDocument(documentObject(document), table);
    for (std::size_t i = 0; i < model.size(); ++i)
      if (isInlineCandidate(model, i)) candidates.push_back({model.frameID, model.backendIDs[i]});
  }
  return candidates;
}

TransformedElements transformedElements(const CDPValue::Object& snapshot, std::size_t limit) {
  const auto [table, documents] = snapshotTables(snapshot);
  const DocumentModel model = readDocument(documentObject((*documents)[0]), table);
  TransformedElements found{model.frameID, {}};
  for (std::size_t i = 0; i < model.size() && found.backendIDs.size() < limit; ++i)
    if (model.nodeTypes[i] == kElementNode && model.layout[i] && transformsShape(model.layout[i]->styles))
      found.backendIDs.push_back(model.backendIDs[i]);
  return found;
}

std::vector<std::int64_t> rangeInputs(const CDPValue::Object& snapshot, std::size_t limit) {
  const auto [table, documents] = snapshotTables(snapshot);
  const DocumentModel model = readDocument(documentObject((*documents)[0]), table);
  std::vector<std::int64_t> found;
  for (std::size_t i = 0; i < model.size() && found.size() < limit; ++i) {
    if (model.nodeTypes[i] != kElementNode || !model.layout[i] || model.names[i] != "input") continue;
    auto type = model.attributes[i].find("type");
    if (type != model.attributes[i].end() && foundation::toLowerCase(type->second) == "range")
      found.push_back(model.backendIDs[i]);
  }
  return found;
}

SemanticNode assemble(const CDPValue::Object& snapshot, const Rect& viewport,
                      const std::vector<std::string>& redacting) {
  const auto [table, documents] = snapshotTables(snapshot);
  std::vector<std::vector<SemanticNode>> assembled;
  assembled.reserve(documents->size());
  for (const CDPValue& document : *documents)
    assembled.push_back(assembleDocument(documentObject(document), table, redacting, viewport));
  std::vector<SemanticNode> top = ContentGrafter(std::move(assembled)).graftTopLevel();

  const CDPValue::Object& first = *(*documents)[0].get<CDPValue::Object>();
  // Present as numbers: reading the first document has checked them.
  double scrollX = *numericValue(memberOf(first, "scrollOffsetX"));
  double scrollY = *numericValue(memberOf(first, "scrollOffsetY"));
  SemanticNode root;
  root.id = std::string(rootID);
  root.frame = viewport;
  root.attributes.insert_or_assign(std::string(keys::inputScrollX), AttributeValue(scrollX));
  root.attributes.insert_or_assign(std::string(keys::inputScrollY), AttributeValue(scrollY));
  root.children.reserve(top.size());
  for (SemanticNode& node : top) root.children.push_back(recordInputGeometry(std::move(node), scrollX, scrollY));
  assignStructuralPaths(root, "root");
  return root;
}

SemanticNode annotateMotionTelemetry(SemanticNode node, bool reducedMotionRequested, bool prefersReducedMotionMatch,
                                     std::int64_t runningAnimationCount) {
  node.attributes.insert_or_assign(std::string(keys::motionReducedMotionRequested),
                                   AttributeValue(reducedMotionRequested));
  node.attributes.insert_or_assign(std::string(keys::motionPrefersReducedMotionMatch),
                                   AttributeValue(prefersReducedMotionMatch));
  node.attributes.insert_or_assign(std::string(keys::motionHasActiveAnimation),
                                   AttributeValue(runningAnimationCount > 0));
  return node;
}

}  // namespace quorbelui::web::DOMSnapshotAssembly

#pragma once
// A tree's nodes in pre-order, each without its children, with the index of
// each node's parent: what judging needs of a tree, without the nested copy.
//
// Each node is a compact record: its texts (id, text, structural path) and
// attribute entries live in blocks shared by all nodes, its role is an index
// into the tree's distinct roles, its z-index and text metrics sit in side
// arrays for the few nodes that carry them. Blocks never move once filled,
// so a node's fields keep their addresses while more nodes are added, and no
// block is too large to reuse the memory that reading the tree's text freed.
// Nodes are read through NodeView.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kernel/tree/node_view.hpp"
#include "kernel/tree/semantic_node.hpp"

namespace quorbelui {

class PreOrderNodes {
 public:
  static constexpr std::uint32_t noParent = static_cast<std::uint32_t>(-1);

  PreOrderNodes();
  PreOrderNodes(PreOrderNodes&&) = default;
  PreOrderNodes& operator=(PreOrderNodes&&) = default;

  // A new node after the others, under the node at `parent` (noParent for the
  // root), with the fields of a default SemanticNode; its index.
  std::uint32_t add(std::uint32_t parent);
  // A new node with the fields of `node`, whose children are not read; its index.
  std::uint32_t add(std::uint32_t parent, SemanticNode node);

  void setID(std::uint32_t at, std::string_view id) { record(at).id = kept(id); }
  void setRole(std::uint32_t at, const Role& role);
  // A fixed role, named by its kind (not custom).
  void setFixedRole(std::uint32_t at, Role::Kind kind) { record(at).role = static_cast<std::uint32_t>(kind); }
  void setFrame(std::uint32_t at, const Rect& frame) { frames_[at] = frame; }
  void setText(std::uint32_t at, std::string_view text) { record(at).text = kept(text); }
  void setVisible(std::uint32_t at, bool visible) { record(at).visible = visible ? 1 : 0; }
  void setZIndex(std::uint32_t at, double zIndex);
  void setTextMetrics(std::uint32_t at, const TextMetrics& metrics);
  void setStructuralPath(std::uint32_t at, std::string_view path) { record(at).structuralPath = kept(path); }
  // The node's attributes, all at once; `attributes` is left empty.
  void setAttributes(std::uint32_t at, Attributes& attributes);

  std::size_t size() const {
    return records_.empty() ? 0 : (records_.size() - 1) * kBlockSize + records_.back().size();
  }
  NodeView operator[](std::size_t at) const { return view(at, frames_[at]); }
  std::string_view id(std::size_t at) const { return record(at).id; }
  std::string_view structuralPath(std::size_t at) const { return record(at).structuralPath; }
  // The node with `frame` for its frame: for a reader that took the frames over.
  NodeView view(std::size_t at, const Rect& frame) const {
    const Record& node = record(at);
    return NodeView(node.id, roles_[node.role], frame,
                    node.text.data() ? std::optional<std::string_view>(node.text) : std::nullopt,
                    AttributesView({node.attributes, node.attributeCount}),
                    node.visible < 0 ? std::nullopt : std::optional<bool>(node.visible == 1),
                    node.zIndex == kNoSlot ? std::nullopt : std::optional<double>(zIndices_[node.zIndex]),
                    node.metrics == kNoSlot ? nullptr : &metrics_[node.metrics], node.structuralPath);
  }
  friend bool operator==(const PreOrderNodes& a, const PreOrderNodes& b);

  // Which fields a node has, read from its record without viewing it whole.
  struct Outline {
    const Role& role;
    bool text;  // a text that is not empty
    std::optional<bool> isVisible;
    bool zIndex;
    bool textMetrics;
    bool attributes;
  };
  // Calls `visit(at, outline)` for each node in order.
  template <typename Visit>
  void forEachOutline(Visit&& visit) const {
    std::size_t at = 0;
    for (const std::vector<Record>& block : records_)
      for (const Record& node : block)
        visit(at++, Outline{roles_[node.role], !node.text.empty(),
                            node.visible < 0 ? std::nullopt : std::optional<bool>(node.visible == 1),
                            node.zIndex != kNoSlot, node.metrics != kNoSlot, node.attributeCount != 0});
  }

  // The parents and the frames, handed over to a reader that keeps them
  // itself; the other fields stay.
  std::vector<std::uint32_t> releaseParents() { return std::move(parents_); }
  std::vector<Rect> releaseFrames() { return std::move(frames_); }

 private:
  static constexpr std::uint32_t kNoSlot = static_cast<std::uint32_t>(-1);
  struct Record {
    std::string_view id;
    std::string_view text{nullptr, 0};  // no text when null
    std::string_view structuralPath;
    const Attributes::value_type* attributes = nullptr;
    std::uint32_t attributeCount = 0;
    std::uint32_t role = 0;
    std::uint32_t zIndex = kNoSlot;
    std::uint32_t metrics = kNoSlot;
    std::int8_t visible = -1;  // -1 when not given
  };

  Record& record(std::size_t at) { return records_[at / kBlockSize][at % kBlockSize]; }
  const Record& record(std::size_t at) const { return records_[at / kBlockSize][at % kBlockSize]; }
  // A copy of the characters in the text blocks; never null.
  std::string_view kept(std::string_view text);

  static constexpr std::size_t kBlockSize = 1024;
  static constexpr std::size_t kCharBlockSize = 1 << 16;
  std::vector<std::vector<Record>> records_;
  std::vector<std::uint32_t> parents_;
  std::vector<Rect> frames_;
  std::vector<Role> roles_;  // the fixed roles by kind, then the custom roles met
  std::unordered_map<std::string, std::uint32_t> customRoles_;
  std::vector<double> zIndices_;
  std::vector<TextMetrics> metrics_;
  std::vector<std::unique_ptr<char[]>> charBlocks_;
  char* charNext_ = nullptr;
  std::size_t charsLeft_ = 0;
  std::vector<std::vector<Attributes::value_type>> attributeBlocks_;
};

}  // namespace quorbelui

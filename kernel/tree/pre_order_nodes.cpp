#include "kernel/tree/pre_order_nodes.hpp"

#include <algorithm>
#include <cstring>

namespace quorbelui {
namespace {

constexpr char kEmpty[] = "";
constexpr auto kFixedRoleCount = static_cast<std::uint32_t>(Role::Kind::custom);

}  // namespace

PreOrderNodes::PreOrderNodes() {
  roles_.reserve(kFixedRoleCount);
  for (std::uint32_t kind = 0; kind < kFixedRoleCount; ++kind) roles_.emplace_back(static_cast<Role::Kind>(kind));
}

std::uint32_t PreOrderNodes::add(std::uint32_t parent) {
  if (records_.empty() || records_.back().size() == kBlockSize) records_.emplace_back().reserve(kBlockSize);
  records_.back().emplace_back();
  parents_.push_back(parent);
  frames_.emplace_back();
  return static_cast<std::uint32_t>(parents_.size() - 1);
}

std::uint32_t PreOrderNodes::add(std::uint32_t parent, SemanticNode node) {
  std::uint32_t at = add(parent);
  setID(at, node.id);
  setRole(at, node.role);
  setFrame(at, node.frame);
  if (node.text) setText(at, *node.text);
  setAttributes(at, node.attributes);
  if (node.isVisible) setVisible(at, *node.isVisible);
  if (node.zIndex) setZIndex(at, *node.zIndex);
  if (node.textMetrics) setTextMetrics(at, *node.textMetrics);
  setStructuralPath(at, node.structuralPath);
  return at;
}

void PreOrderNodes::setRole(std::uint32_t at, const Role& role) {
  if (!role.isCustom()) {
    record(at).role = static_cast<std::uint32_t>(role.kind());
    return;
  }
  auto [it, added] =
      customRoles_.try_emplace(std::string(role.identifier()), static_cast<std::uint32_t>(roles_.size()));
  if (added) roles_.push_back(role);
  record(at).role = it->second;
}

void PreOrderNodes::setZIndex(std::uint32_t at, double zIndex) {
  record(at).zIndex = static_cast<std::uint32_t>(zIndices_.size());
  zIndices_.push_back(zIndex);
}

void PreOrderNodes::setTextMetrics(std::uint32_t at, const TextMetrics& metrics) {
  record(at).metrics = static_cast<std::uint32_t>(metrics_.size());
  metrics_.push_back(metrics);
}

void PreOrderNodes::setAttributes(std::uint32_t at, Attributes& attributes) {
  std::size_t count = attributes.size();
  if (count == 0) return;
  if (attributeBlocks_.empty() || attributeBlocks_.back().capacity() - attributeBlocks_.back().size() < count)
    attributeBlocks_.emplace_back().reserve(std::max(kBlockSize, count));
  std::vector<Attributes::value_type>& block = attributeBlocks_.back();
  Record& node = record(at);
  node.attributes = block.data() + block.size();
  node.attributeCount = static_cast<std::uint32_t>(count);
  block.insert(block.end(), std::make_move_iterator(attributes.begin()), std::make_move_iterator(attributes.end()));
  attributes.clear();
}

std::string_view PreOrderNodes::kept(std::string_view text) {
  if (text.empty()) return {kEmpty, 0};
  if (text.size() > charsLeft_) {
    std::size_t size = std::max(kCharBlockSize, text.size());
    charBlocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    charNext_ = charBlocks_.back().get();
    charsLeft_ = size;
  }
  char* copy = charNext_;
  std::memcpy(copy, text.data(), text.size());
  charNext_ += text.size();
  charsLeft_ -= text.size();
  return {copy, text.size()};
}

bool operator==(const PreOrderNodes& a, const PreOrderNodes& b) {
  if (a.parents_ != b.parents_) return false;
  for (std::size_t at = 0; at < a.size(); ++at)
    if (!(a[at] == b[at])) return false;
  return true;
}

}  // namespace quorbelui

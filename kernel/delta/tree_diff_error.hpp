#pragma once
// The error of replaying a delta onto a tree.

#include <cstdint>
#include <string>

#include "kernel/tree/node_path.hpp"
#include "platform/foundation/error.hpp"

namespace quorbelui {

class TreeDiffError : public Error {
 public:
  enum class Case { pathNotFound, indexOutOfRange, conflictingIndex, malformedChange, rootRemoved };

  static TreeDiffError pathNotFound(NodePath path);
  static TreeDiffError indexOutOfRange(NodePath parent, std::int64_t index);
  static TreeDiffError conflictingIndex(NodePath parent, std::int64_t index);
  static TreeDiffError malformedChange(std::string key);
  static TreeDiffError rootRemoved();

  Case errorCase() const { return case_; }
  const NodePath& path() const { return path_; }
  std::int64_t index() const { return index_; }
  const std::string& key() const { return key_; }
  std::string description() const { return what(); }

  friend bool operator==(const TreeDiffError& a, const TreeDiffError& b) {
    return a.case_ == b.case_ && a.path_ == b.path_ && a.index_ == b.index_ && a.key_ == b.key_;
  }

 private:
  TreeDiffError(Case c, NodePath path, std::int64_t index, std::string key, const std::string& text)
      : Error(text), case_(c), path_(std::move(path)), index_(index), key_(std::move(key)) {}
  Case case_;
  NodePath path_;
  std::int64_t index_ = 0;
  std::string key_;
};

}  // namespace quorbelui

#pragma once
// Marks the root of a probed view: it introduces the space "quorbel-root",
// gives the views inside the sink's recorder and visibility mask, reports its
// own extent as the viewport, pushes every changed snapshot into the sink and
// reconciles the scenario state's action sites with the reported tokens.

#include <functional>
#include <memory>

#include "kernel/tree/semantic_node.hpp"
#include "platform/ui/view.hpp"
#include "probe/sink/quorbel_tree_sink.hpp"

namespace quorbelui::probe {

using TreeCallback = std::function<void(const SemanticNode&)>;

class QuorbelRootModifier : public platform::ui::ViewModifier {
 public:
  QuorbelRootModifier(std::shared_ptr<QuorbelTreeSink> explicitSink, TreeCallback onTree)
      : explicitSink_(std::move(explicitSink)), onTree_(std::move(onTree)) {}
  platform::ui::View body(const platform::ui::View& content) const override;

 private:
  std::shared_ptr<QuorbelTreeSink> explicitSink_;
  TreeCallback onTree_;
};

// Into a sink that the caller (the host) shares.
inline QuorbelRootModifier quorbelRoot(std::shared_ptr<QuorbelTreeSink> sink) {
  return QuorbelRootModifier(std::move(sink), nullptr);
}
// With a sink of the root's own, kept while the root keeps its identity; `onTree`
// receives the tree after every changed snapshot that has a viewport.
inline QuorbelRootModifier quorbelRoot(TreeCallback onTree) { return QuorbelRootModifier(nullptr, std::move(onTree)); }

}  // namespace quorbelui::probe

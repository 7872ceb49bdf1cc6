#pragma once
// Where the view side meets the host: the root pushes every combined snapshot
// in, the sink assembles it with its recorder's measurements and keeps the
// latest tree; the host reads the tree, the update count and why a tree was
// withheld, and drives visibility re-renders through the sink's mask.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kernel/tree/semantic_node.hpp"
#include "probe/recorder/probe_recorder.hpp"
#include "probe/records/probe_snapshot.hpp"
#include "probe/sink/probe_visibility_mask.hpp"

namespace quorbelui::probe {

class QuorbelTreeSink {
 public:
  explicit QuorbelTreeSink(std::shared_ptr<ProbeRecorder> recorder);

  // Assembles and stores a tree; false (and the tree withheld) when the snapshot had no viewport.
  bool receive(const ProbeSnapshot& snapshot);
  // The stored tree, re-assembled first when measurements arrived after the last assembly.
  const std::optional<SemanticNode>& latestTree();
  // True when no tree is stored; brings nothing up to date.
  bool isEmpty() const { return !storedTree_.has_value(); }
  // Forgets every earlier render and empties the recorder; the mask stays.
  void reset();

  const std::shared_ptr<ProbeRecorder>& recorder() const { return recorder_; }
  const std::optional<std::string>& withheldReason() const { return withheldReason_; }
  const std::shared_ptr<ProbeVisibilityMask>& visibilityMask() const { return visibilityMask_; }
  std::int64_t updateCount() const { return updateCount_; }

  // Why the probes of the last render that had ids no probe may carry were left unprobed.
  const std::vector<std::string>& idViolations() const { return idViolations_; }
  void setIdViolations(std::vector<std::string> violations) { idViolations_ = std::move(violations); }

 private:
  void assemble(const ProbeSnapshot& snapshot, bool compare);

  std::shared_ptr<ProbeRecorder> recorder_;
  std::optional<SemanticNode> storedTree_;
  std::optional<ProbeSnapshot> lastSnapshot_;
  std::int64_t assembledMeasurementGeneration_ = 0;
  std::optional<std::string> withheldReason_;
  std::shared_ptr<ProbeVisibilityMask> visibilityMask_;
  std::int64_t updateCount_ = 0;
  std::vector<std::string> idViolations_;
};

}  // namespace quorbelui::probe

#include "probe/sink/quorbel_tree_sink.hpp"

#include "probe/assembly/tree_assembly.hpp"

namespace quorbelui::probe {
namespace {

constexpr const char* kNoViewport =
    "the layout pass reported no viewport, so the previous tree no longer describes the render";

}  // namespace

QuorbelTreeSink::QuorbelTreeSink(std::shared_ptr<ProbeRecorder> recorder)
    : recorder_(recorder ? std::move(recorder) : std::make_shared<ProbeRecorder>()),
      visibilityMask_(std::make_shared<ProbeVisibilityMask>()) {}

bool QuorbelTreeSink::receive(const ProbeSnapshot& snapshot) {
  if (!snapshot.viewport) {
    storedTree_.reset();
    lastSnapshot_.reset();
    withheldReason_ = kNoViewport;
    return false;
  }
  lastSnapshot_ = snapshot;
  assemble(*lastSnapshot_, false);
  return true;
}

void QuorbelTreeSink::assemble(const ProbeSnapshot& snapshot, bool compare) {
  const std::int64_t generation = recorder_->measurementGeneration();
  MeasurementsById measurements;
  for (const ProbeMeasurement& measurement : recorder_->measurements())
    measurements[measurement.probeID].push_back(measurement);
  SemanticNode tree = TreeAssembly::assemble(snapshot.records, measurements, *snapshot.viewport);
  assembledMeasurementGeneration_ = generation;
  withheldReason_.reset();
  if (compare && storedTree_ && *storedTree_ == tree) return;
  storedTree_ = std::move(tree);
  ++updateCount_;
}

const std::optional<SemanticNode>& QuorbelTreeSink::latestTree() {
  if (lastSnapshot_ && assembledMeasurementGeneration_ < recorder_->measurementGeneration())
    assemble(*lastSnapshot_, true);
  return storedTree_;
}

void QuorbelTreeSink::reset() {
  storedTree_.reset();
  lastSnapshot_.reset();
  withheldReason_.reset();
  updateCount_ = 0;
  recorder_->reset();
  assembledMeasurementGeneration_ = recorder_->measurementGeneration();
}

}  // namespace quorbelui::probe

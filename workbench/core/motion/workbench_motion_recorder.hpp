#pragma once
// Records the acceptance run's motion checkpoints. Each checkpoint samples
// the native side before and after one evaluation of the page's motion
// observation, stores the whole sample as "motion-sample-<N>.json" (N being
// the index its record takes in samples()) and appends one record. Every way
// a checkpoint can go wrong still leaves a record, and then throws a
// WorkbenchMotionFailure. One thread at a time.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/json_tree.hpp"

namespace quorbelui::workbench {

class WorkbenchMotionRecorder {
 public:
  using Dictionary = foundation::JsonTree::Object;
  // One native state sample; cannot fail.
  using ReadNative = std::function<Dictionary()>;
  // Stores a sample file under the name; throws when it cannot.
  using Write = std::function<void(std::string_view bytes, const std::string& name)>;
  // The page evaluation: its value (absent for undefined), or what it threw.
  using Evaluation = std::function<std::optional<foundation::JsonTree>()>;

  WorkbenchMotionRecorder(ReadNative readNative, Write write)
      : readNative_(std::move(readNative)), write_(std::move(write)) {}

  // Records the checkpoint; throws a WorkbenchMotionFailure (after appending
  // its record) when the page gave no JSON object or the sample could not be
  // archived.
  void observe(const std::string& checkpoint, const Evaluation& evaluation);

  // One record per observe call, in call order.
  const std::vector<Dictionary>& samples() const { return samples_; }

 private:
  ReadNative readNative_;
  Write write_;
  std::vector<Dictionary> samples_;
};

}  // namespace quorbelui::workbench

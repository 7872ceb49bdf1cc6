#pragma once
// Renders a scenario twice, each time in a fresh host, and tells whether the
// two PNGs are byte for byte the same: only then is a pixel baseline of it
// worth recording.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/foundation/main_loop.hpp"
#include "probe/host/oracle_host.hpp"
#include "probe/pixels/nondeterminism_evidence.hpp"
#include "probe/pixels/pixel_capture.hpp"
#include "probe/scenario/quorbel_scenario.hpp"

namespace quorbelui::probe {

// The first render's capture when both agree, else the evidence.
struct DeterminismResult {
  std::variant<PixelCapture, NondeterminismEvidence> value;

  bool isDeterministic() const { return value.index() == 0; }
  const PixelCapture* capture() const { return std::get_if<PixelCapture>(&value); }
  const NondeterminismEvidence* evidence() const { return std::get_if<NondeterminismEvidence>(&value); }

  friend bool operator==(const DeterminismResult&, const DeterminismResult&) = default;
};

struct DeterminismCheck {
  // Each render hosts the scenario in a host of its own with a fresh clock,
  // a 3 s deadline, animations skipped and the baseline variant, waits for
  // layout to settle and captures. Hosting, settling and capture errors reach
  // the caller unchanged.
  static DeterminismResult verify(const std::shared_ptr<const QuorbelScenario>& scenario, std::optional<Size> viewport,
                                  PixelBackend backend, foundation::MainLoop& loop = foundation::MainLoop::main());
  // Each render uses a host made by `makeHost`, as it comes; the evidence
  // carries the name given.
  static DeterminismResult verify(const std::string& scenarioName, PixelBackend backend,
                                  const std::function<std::unique_ptr<OracleHost>()>& makeHost);
};

}  // namespace quorbelui::probe

#pragma once
// Hosts one scenario off-screen on the main loop: pins its environment,
// injects the virtual clock and the scenario state, routes its probe records
// into a tree sink, and hands out settled trees with visibility resolved.
// Actions and state changes go through it, counted and under its settle
// policy. Waits run the loop re-entrantly in slices; used on the loop's thread.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "kernel/lint/quorbel.hpp"
#include "platform/foundation/main_loop.hpp"
#include "platform/ui/hosting_view.hpp"
#include "probe/clock/quorbel_clock.hpp"
#include "probe/host/pixel_region.hpp"
#include "probe/pixels/host_appearance.hpp"
#include "probe/pixels/pixel_cache.hpp"
#include "probe/pixels/pixel_cache_key.hpp"
#include "probe/pixels/pixel_capture.hpp"
#include "probe/scenario/probe_action.hpp"
#include "probe/scenario/quorbel_scenario.hpp"
#include "probe/scenario/scenario_state.hpp"
#include "probe/scenario/variant.hpp"
#include "probe/settle/quiescence.hpp"
#include "probe/settle/settle_policy.hpp"
#include "probe/sink/quorbel_tree_sink.hpp"

namespace quorbelui::probe {

enum class VisibilityOutcome { visible, hidden, unobservable };

class OracleHost {
 public:
  static constexpr double defaultDeadline = 3;
  // Pixels a point of every capture.
  static constexpr double pixelScale = 1;

  // A capture and whether it came from the pixel cache.
  struct CachedCapture {
    PixelCapture capture;
    bool wasHit = false;
  };

  // The settled tree with visibility resolved, or the settle-timeout judgement.
  struct SettledCapture {
    std::variant<SemanticNode, Quorbel> value;
    bool isSettled() const { return value.index() == 0; }
  };

  // Lays the view out once before it returns. An absent viewport is measured
  // from the view's fitting size.
  OracleHost(std::shared_ptr<const QuorbelScenario> scenario, std::optional<Size> viewport, double deadline,
             SettlePolicy settlePolicy, std::shared_ptr<QuorbelClock> clock, std::optional<Variant> variant,
             foundation::MainLoop& loop = foundation::MainLoop::main());
  ~OracleHost();
  OracleHost(const OracleHost&) = delete;
  OracleHost& operator=(const OracleHost&) = delete;

  const std::string& scenarioName() const { return scenarioName_; }
  Size hostSize() const { return hostSize_; }
  bool wasClamped() const { return wasClamped_; }
  double deadline() const { return deadline_; }
  const std::shared_ptr<QuorbelClock>& clock() const { return clock_; }
  const std::shared_ptr<ScenarioState>& state() const { return state_; }
  const Variant& variant() const { return variant_; }
  std::int64_t caTransactionFlushCount() const { return caTransactionFlushCount_; }
  std::int64_t stateChangeCount() const { return stateChangeCount_; }
  std::int64_t visibilityRenderCount() const { return visibilityRenderCount_; }
  SettlePolicy settlePolicy() const { return *animationPolicy_; }
  void setSettlePolicy(SettlePolicy policy) { *animationPolicy_ = policy; }
  const std::shared_ptr<ProbeRecorder>& recorder() const { return sink_->recorder(); }
  QuorbelTreeSink& sink() { return *sink_; }
  platform::ui::HostingView& hostingView() { return *hostingView_; }
  foundation::MainLoop& loop() { return *loop_; }
  // Runs the loop for one slice and moves animation time with it.
  const SettleTarget& settleTarget() const { return target_; }

  std::set<std::string> visibilityRequests;

  // The sink's current tree; no layout, settling or visibility resolution.
  std::optional<SemanticNode> latestTree();
  // Pumps layout with a quiet floor of 0 up to the deadline; throws
  // `OracleHostError` when no tree settled, or when probes carried ids no probe may use.
  SemanticNode currentTree();
  // Settles under the virtual clock; records the settled tree for late-mutation checks.
  SettleResult settle(double timeoutSeconds);
  // Settles for `timeoutSeconds` (the deadline when absent); a timeout while a
  // tree exists is a judgement, no tree at all throws `OracleHostError`.
  SettledCapture settledTree(std::optional<double> timeoutSeconds = std::nullopt);
  std::optional<Quorbel> timeoutQuorbel(const SettleResult& result, double settleMs);

  // Performs the action on the state under the settle policy; throws
  // `ProbeActionError::unknownProbe` before anything changes when the probe is
  // not in the current tree (custom actions excepted).
  void apply(const ProbeAction& action);
  void applyStateChange(const std::function<void()>& change);
  // The pending late-mutation warning, if any; clears it.
  std::optional<Finding> takeLateMutationFinding();
  // The state's actionable probes that the current tree shows.
  std::map<std::string, std::vector<std::string>> actionableProbes();

  // Renders what the host shows now into a PNG at one pixel a point; never
  // settles. Throws `PixelCaptureError`; the host stays usable.
  PixelCapture capturePixels(PixelBackend backend);
  // The root view framed to the host size, for rendering afresh.
  platform::ui::ImageRenderer makeImageRenderer() const;
  // Looks the capture up in the cache by the key of the tree and backend, and
  // on a miss captures and stores it (a failed store is dropped). After any
  // state change the cache is bypassed. Throws `PixelCaptureError` only.
  CachedCapture capturePixelsCached(const SemanticNode& tree, const PixelCache& cache, PixelBackend backend);
  PixelCacheKey cacheKey(const SemanticNode& tree, PixelBackend backend) const;
  HostAppearance hostAppearance() const;

  // Writes the visibility of the requested probes into the tree by masked re-renders.
  SemanticNode resolveVisibility(const SemanticNode& tree);
  std::map<std::string, VisibilityOutcome> measureVisibility(const std::map<std::string, PixelRegion>& regions);
  std::optional<platform::ui::RgbaRaster> renderVisibilityBitmap();
  static bool regionDiffers(const platform::ui::RgbaRaster& a, const platform::ui::RgbaRaster& b,
                            const PixelRegion& region);
  static SemanticNode annotateVisibility(const std::map<std::string, VisibilityOutcome>& outcomes,
                                         const SemanticNode& tree);

 private:
  struct SettledMark {
    SemanticNode tree;
    std::int64_t updateCount = 0;
    std::int64_t stateChangeCount = 0;
  };

  void throwOnIdViolation() const;
  std::optional<Finding> detectLateMutation();
  void recordSettled(const std::optional<SemanticNode>& tree);
  int runUnderPolicy(const std::function<void()>& body);

  std::string scenarioName_;
  Size hostSize_;
  bool wasClamped_ = false;
  double deadline_ = defaultDeadline;
  std::shared_ptr<QuorbelClock> clock_;
  std::shared_ptr<ScenarioState> state_;
  Variant variant_;
  std::int64_t caTransactionFlushCount_ = 0;
  std::int64_t visibilityRenderCount_ = 0;
  std::int64_t stateChangeCount_ = 0;
  std::optional<SettledMark> settledMark_;
  std::optional<Finding> pendingLateMutation_;
  std::shared_ptr<SettlePolicy> animationPolicy_;
  foundation::MainLoop* loop_;
  std::shared_ptr<platform::ui::ManualFrameClock> frameClock_;
  std::shared_ptr<QuorbelTreeSink> sink_;
  std::unique_ptr<platform::ui::HostingView> hostingView_;
  SettleTarget target_;
};

}  // namespace quorbelui::probe

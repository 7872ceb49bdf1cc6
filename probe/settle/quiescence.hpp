#pragma once
// Decides when a hosted scenario has finished reacting: drains the loop,
// pumps it in slices, lays the view out and watches a token built from the
// sink, the recorder and the virtual clock until it has held still for the
// quiet floor or the timeout passes. Also the two settle findings.

#include <chrono>
#include <optional>
#include <string>

#include "kernel/lint/quorbel.hpp"
#include "probe/clock/quorbel_clock.hpp"
#include "probe/settle/layout_settle.hpp"
#include "probe/settle/settle_result.hpp"
#include "probe/sink/quorbel_tree_sink.hpp"

namespace quorbelui::probe {

struct Quiescence {
  static constexpr std::chrono::seconds defaultTimeout{2};
  static constexpr const char* timeoutRule = "settle-timeout";
  static constexpr const char* lateMutationRule = "settle-late-mutation";

  struct Run {
    SettleResult result;
    int passes = 0;
  };

  // Settles under the quiet rule with the floor `LayoutSettle::minimumQuietInterval`;
  // never advances the virtual clock. The timeout counts as `settleDuration` does.
  static Run settle(const SettleTarget& target, QuorbelTreeSink& sink, const QuorbelClock& clock,
                    const std::optional<SemanticNode>& beforeTree, double timeoutSeconds);

  // Absent while the clock has sleepers or the sink has no tree; else a hash of
  // the update count, the recorder's generations and the tree's shape.
  static ProgressToken progressToken(QuorbelTreeSink& sink, const QuorbelClock& clock);

  // Returns once a job posted now, and a job that job posts, have both run.
  static void drainMainQueue(foundation::MainLoop& loop);

  // Absent for a settled result; else a failing quorbel with one "settle-timeout" error.
  static std::optional<Quorbel> timeoutQuorbel(const std::string& scenario, const SettleResult& result,
                                               const std::optional<SemanticNode>& tree, double settleMs);
  // The "settle-late-mutation" warning for a non-empty delta and the tree after it.
  static Finding lateMutationFinding(const TreeDelta& delta, const SemanticNode& tree);
  // The node the settle findings name: first move, change, addition, removal.
  static std::optional<std::string> findingNodeID(const TreeDelta& delta);
};

// Milliseconds of a loop duration, as the timings report them.
double milliseconds(foundation::LoopDuration duration);

}  // namespace quorbelui::probe

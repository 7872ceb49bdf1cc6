#include "probe/host/determinism_check.hpp"

namespace quorbelui::probe {
namespace {

constexpr double kDeadlineSeconds = 3;

// One render in a host of its own, released before the next one begins.
PixelCapture render(const std::function<std::unique_ptr<OracleHost>()>& makeHost, PixelBackend backend) {
  const std::unique_ptr<OracleHost> host = makeHost();
  host->currentTree();
  return host->capturePixels(backend);
}

DeterminismResult compared(PixelCapture first, const PixelCapture& second, std::string scenarioName,
                           PixelBackend backend) {
  if (first.png == second.png) return {std::move(first)};
  return {NondeterminismEvidence{std::move(scenarioName), first.contentHash, second.contentHash,
                                 static_cast<std::int64_t>(first.png.size()),
                                 static_cast<std::int64_t>(second.png.size()), backend}};
}

}  // namespace

DeterminismResult DeterminismCheck::verify(const std::shared_ptr<const QuorbelScenario>& scenario,
                                           std::optional<Size> viewport, PixelBackend backend,
                                           foundation::MainLoop& loop) {
  const auto makeHost = [&] {
    return std::make_unique<OracleHost>(scenario, viewport, kDeadlineSeconds, SettlePolicy::skipAnimations,
                                        std::make_shared<QuorbelClock>(), std::nullopt, loop);
  };
  PixelCapture first = render(makeHost, backend);
  const PixelCapture second = render(makeHost, backend);
  std::string name = first.scenarioName;
  return compared(std::move(first), second, std::move(name), backend);
}

DeterminismResult DeterminismCheck::verify(const std::string& scenarioName, PixelBackend backend,
                                           const std::function<std::unique_ptr<OracleHost>()>& makeHost) {
  PixelCapture first = render(makeHost, backend);
  const PixelCapture second = render(makeHost, backend);
  return compared(std::move(first), second, scenarioName, backend);
}

}  // namespace quorbelui::probe

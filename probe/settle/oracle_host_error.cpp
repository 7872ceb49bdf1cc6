#include "probe/settle/oracle_host_error.hpp"

#include <cmath>

#include "platform/foundation/number_text.hpp"

namespace quorbelui::probe {
namespace {

constexpr const char* kNoTree =
    ": no semantic tree was ever delivered. A body with no geometry reports no viewport, and a tree with no viewport "
    "would have to invent the frame every other frame is measured against.";
constexpr const char* kTreesDelivered =
    " trees delivered but the layout was never confirmed settled, so the last one is not returned.";

std::string sideText(double side) {
  if (std::isfinite(side) && side == std::trunc(side) && std::abs(side) < 1e15) return foundation::formatNumber(side);
  return foundation::platformDescription(side);
}

}  // namespace

OracleHostError OracleHostError::settleTimedOut(std::string scenario, Size hostSize, double deadline,
                                                std::int64_t iterations, std::int64_t deliveries) {
  std::string text = "scenario '" + scenario + "' at " + sideText(hostSize.width) + " x " + sideText(hostSize.height) +
                     " pt after " + foundation::platformDescription(deadline) + " s and " + std::to_string(iterations) +
                     " pumped layout passes";
  text += deliveries != 0 ? ": " + std::to_string(deliveries) + kTreesDelivered : std::string(kNoTree);
  return OracleHostError(Case::settleTimedOut, std::move(scenario), hostSize, deadline, iterations, deliveries, text);
}

OracleHostError OracleHostError::idViolation(std::string scenario, const std::string& violation) {
  return OracleHostError(Case::idViolation, std::move(scenario), {}, 0, 0, 0, violation);
}

}  // namespace quorbelui::probe

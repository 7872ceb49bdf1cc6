#include "probe/pixels/nondeterminism_evidence.hpp"

namespace quorbelui::probe {
namespace {

constexpr const char* kRenderedDifferently =
    "' rendered differently on two consecutive renders, so it cannot be given a pixel baseline — one would fail at "
    "random on an unrelated commit. First render ";
constexpr const char* kUsualCauses =
    ". Usual causes: a `Date()` or `UUID()` evaluated in `body`, a `.random` value, an animation still running at "
    "capture time, or an input the host does not pin. Pin the value behind `ScenarioState`, or verify this screen "
    "with semantic rules instead — they do not require byte stability.";

}  // namespace

std::string NondeterminismEvidence::advice() const {
  return "'" + scenarioName + kRenderedDifferently + std::to_string(firstByteCount) + " bytes (" + firstHash +
         "), second " + std::to_string(secondByteCount) + " bytes (" + secondHash + "), backend " +
         std::string(rawValue(backend)) + kUsualCauses;
}

}  // namespace quorbelui::probe

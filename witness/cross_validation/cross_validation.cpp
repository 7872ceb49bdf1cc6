#include "witness/cross_validation/cross_validation.hpp"

#include <exception>
#include <optional>
#include <string_view>

namespace quorbelui::witness::CrossValidation {
namespace {

constexpr std::string_view kUnknownFailure = "the witness failed without a description";

}  // namespace

std::vector<Finding> findings(const SemanticNode& internalTree, const Reconcile::Tolerance& tolerance,
                              const Read& read) {
  std::optional<SemanticNode> external;
  try {
    external = read();
  } catch (const std::exception& error) {
    return {Reconcile::unavailable(error.what())};
  } catch (...) {
    return {Reconcile::unavailable(kUnknownFailure)};
  }
  return Reconcile::compare(internalTree, *external, tolerance);
}

std::vector<Finding> findings(const SemanticNode& internalTree, const std::string& scenario,
                              const WitnessHostProcess& host, const Reconcile::Tolerance& tolerance) {
  return findings(internalTree, tolerance, [&] { return host.readTree(scenario, hostReadyTimeout, readOptions); });
}

}  // namespace quorbelui::witness::CrossValidation

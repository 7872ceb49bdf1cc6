#pragma once
// Cross-validation of the tree a scenario reported about itself against the
// tree an outside observer read from its window.

#include <functional>
#include <vector>

#include "kernel/lint/quorbel.hpp"
#include "kernel/lint/reconcile.hpp"
#include "kernel/tree/semantic_node.hpp"
#include "witness/host/witness_host_process.hpp"

namespace quorbelui::witness::CrossValidation {

// Reads the outside tree; throws when it cannot.
using Read = std::function<SemanticNode()>;

// Calls `read` once. When it throws, one "cross-validation-skipped" finding
// whose reason is the error's text; otherwise the reconciliation findings of
// the internal tree against the read one. Never throws.
std::vector<Finding> findings(const SemanticNode& internalTree, const Reconcile::Tolerance& tolerance,
                              const Read& read);

// Seconds the host is given to show the scenario's window.
inline constexpr double hostReadyTimeout = 20;
// The outside tree is read with identifiers as ids, so that probes pair with
// the elements that carry their ids.
inline constexpr AXReader::ReadOptions readOptions{.identifiersAsIds = true};

// The same, reading the scenario's window from the host.
std::vector<Finding> findings(const SemanticNode& internalTree, const std::string& scenario,
                              const WitnessHostProcess& host, const Reconcile::Tolerance& tolerance);

}  // namespace quorbelui::witness::CrossValidation

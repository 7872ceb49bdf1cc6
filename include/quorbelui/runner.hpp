#pragma once
// What a project's runner program needs: its scenarios (views with probes,
// registered with their viewports and expectations) and the entry that runs
// the whole command tree over them.
//
//   int main() {
//     quorbelui::cli::QuorbelUIRunner::main(quorbelui::probe::ScenarioRegistry({...}));
//   }

#include "appkit/runner/appkit_tree_runner.hpp"
#include "cli/root/quorbelui_runner.hpp"
#include "kernel/lint/expectation.hpp"
#include "platform/ui/ui.hpp"
#include "probe/modifiers/quorbel_probe.hpp"
#include "probe/registry/scenario_entry.hpp"
#include "probe/registry/scenario_registry.hpp"
#include "probe/scenario/quorbel_scenario.hpp"

#pragma once
// One declared check judged into a quorbel by its kind: a web runner or web
// page, a running application, a scenario of the project's own runner, an
// AppKit runner program, or a simulator.

#include <cstdint>
#include <filesystem>
#include <stop_token>
#include <string>

#include "project/checks/check_kind_services.hpp"
#include "project/checks/project_checks.hpp"
#include "kernel/lint/quorbel.hpp"

namespace quorbelui::cli::ProjectCheckRuntime {

// The output cap of every runner child, equal to the web judge's byte budget.
inline constexpr std::int64_t runnerOutputLimit = 8388608;

// Throws LiveRuntimeFailure::unavailable for what the kind cannot judge,
// Explained for what the declarer must mend, and the owners' own failures.
// `timeout` bounds AppKit runners; `sandboxExecutable` denies them the system.
Quorbel judge(const ProjectChecks::Check& check, std::int64_t index, const std::filesystem::path& root,
              const std::filesystem::path& executable, const CheckKindServices& services, double timeout,
              const std::string& sandboxExecutable, std::stop_token stop = {});

// Runs `<runner> render <subject>` in `root` (no shell, 330 s, 8 MiB,
// standard error dropped) and judges the tree it prints with the web rules.
// Throws LiveRuntimeFailure: invalidRequest for unbounded inputs (nothing
// started), unavailable for a non-zero exit; the run's and the judge's own
// failures pass through.
Quorbel judgeWebRunner(const std::string& runner, const std::string& subject, const std::filesystem::path& root,
                       std::stop_token stop = {});

}  // namespace quorbelui::cli::ProjectCheckRuntime

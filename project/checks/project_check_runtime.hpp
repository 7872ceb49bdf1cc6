#pragma once
// Runs the checks a project declares in .quorbelui/checks.json, strictly one
// after another, into one report: the matrix expanded, the name filter
// applied, progress told to an observer, and a stop request honoured (the
// checks not yet started are reported as cancelled). Every problem ends up
// in the report; a run never throws.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "kernel/lint/quorbel.hpp"
#include "platform/foundation/error.hpp"
#include "project/checks/check_matrix.hpp"
#include "project/checks/project_check_progress.hpp"
#include "project/checks/project_check_report.hpp"
#include "project/checks/project_checks.hpp"

namespace quorbelui::web {
class WebSessionManager;
}

namespace quorbelui::cli::ProjectCheckRuntime {

using Progress = ProjectCheckProgress;
// Called on the running thread, synchronously, before the run goes on.
using ProgressObserver = std::function<void(const Progress&)>;
// Judges one check (already expanded) at its position in the run; throws when it cannot.
using CheckJudge = std::function<Quorbel(const ProjectChecks::Check& check, std::int64_t index, std::stop_token stop)>;

// The one error of a check whose message is meant for whoever declared it,
// and so reaches the report.
class Explained : public Error {
 public:
  enum class Case { explained };
  static Explained explained(const std::string& message) { return Explained(message); }
  Case errorCase() const { return Case::explained; }
  std::string message() const { return what(); }

 private:
  explicit Explained(const std::string& message) : Error(message) {}
};

// The time limit of runner checks, and the sandbox program of denied AppKit runner checks.
inline constexpr double runnerTimeLimit = 330;

inline constexpr std::string_view unconfiguredText =
    "Project checks are unconfigured or invalid; declare .quorbelui/checks.json. Demo scenarios are not project "
    "coverage.";
inline constexpr std::string_view cancelledText = "Cancelled before verification completed";
inline constexpr std::string_view unverifiedText =
    "Declared target could not be verified; validate its configuration and availability.";

// The run. `executable` is the command-line program that scenario checks
// start; `sessions` is where web URL checks open (and close) their own
// profiles, and is never closed here. Never throws.
ProjectCheckReport run(const std::filesystem::path& root, const std::filesystem::path& executable,
                       web::WebSessionManager& sessions, const std::optional<std::string>& filter,
                       std::optional<CheckMatrixPreset> matrixPreset, const ProgressObserver& progress,
                       std::stop_token stop = {});

// The same run with another judge of one check.
ProjectCheckReport run(const std::filesystem::path& root, const CheckJudge& judge,
                       const std::optional<std::string>& filter, std::optional<CheckMatrixPreset> matrixPreset,
                       const ProgressObserver& progress, std::stop_token stop = {});

// "project-check unavailable [<name>]: <type>: <description>", white space
// (line breaks included) collapsed in the name and in the description, and
// the part after "]: " cut to 400 grapheme clusters.
std::string diagnosticLine(const std::string& name, const std::exception& error);

}  // namespace quorbelui::cli::ProjectCheckRuntime

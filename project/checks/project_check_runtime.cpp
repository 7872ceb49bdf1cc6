#include "project/checks/project_check_runtime.hpp"

#include <cxxabi.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/foundation/case_folding.hpp"
#include "platform/foundation/unicode.hpp"
#include "project/checks/project_check_judge.hpp"
#include "runtime/process/bounded_command_failure.hpp"
#include "runtime/sandbox/system_access_denial.hpp"

namespace quorbelui::cli::ProjectCheckRuntime {
namespace {

constexpr std::string_view kFilterMissLead = "No declared checks matched filter '";
constexpr std::string_view kFilterMissTail = "'.";
constexpr std::string_view kDiagnosticLead = "project-check unavailable [";
constexpr std::string_view kDiagnosticMiddle = "]: ";
constexpr std::size_t kDiagnosticClusters = 400;
// What a check whose result came after the cancellation is called in its diagnostic.
constexpr std::string_view kCancelledCheck = "the check";

using Entry = ProjectCheckReport::Entry;

std::vector<char32_t> folded(std::string_view text) {
  std::vector<char32_t> out;
  for (char32_t c : foundation::codePoints(text)) out.push_back(foundation::caseFolded(c));
  return out;
}

// Case-insensitive containment under simple case folding.
bool containsFolded(std::string_view haystack, const std::vector<char32_t>& needle) {
  std::vector<char32_t> hay = folded(haystack);
  return std::search(hay.begin(), hay.end(), needle.begin(), needle.end()) != hay.end();
}

// The error's type name without namespaces or enclosing types.
std::string shortTypeName(const std::exception& error) {
  const char* mangled = typeid(error).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  std::size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

bool isCancellation(const std::exception& error) {
  const auto* bounded = dynamic_cast<const BoundedCommandFailure*>(&error);
  return bounded && bounded->errorCase() == BoundedCommandFailure::Case::cancelled;
}

// Every run of white space (line breaks included) made one space, none at the ends.
std::string collapsedWhitespace(std::string_view text) {
  std::string joined;
  bool pending = false;
  for (char32_t c : foundation::codePoints(text)) {
    if (foundation::isWhitespace(c)) {
      pending = !joined.empty();
      continue;
    }
    if (pending) joined += ' ';
    pending = false;
    foundation::appendUtf8(joined, c);
  }
  return joined;
}

void writeDiagnostic(const std::string& name, const std::exception& error) {
  std::string line = diagnosticLine(name, error) + "\n";
  for (std::size_t done = 0; done < line.size();) {
    ssize_t wrote = ::write(STDERR_FILENO, line.data() + done, line.size() - done);
    if (wrote <= 0) return;
    done += static_cast<std::size_t>(wrote);
  }
}

Entry unavailableEntry(const std::string& name, std::string_view error) {
  return Entry{name, std::string(ProjectCheckReport::unavailableStatus), std::nullopt, std::string(error)};
}

Entry judgedEntry(const std::string& name, Quorbel quorbel) {
  std::string status(quorbel.status == Quorbel::Status::pass ? ProjectCheckReport::passStatus
                                                             : ProjectCheckReport::failStatus);
  return Entry{name, std::move(status), std::move(quorbel), std::nullopt};
}

Entry judgeOne(const ProjectChecks::Check& check, std::int64_t index, const CheckJudge& judge,
               const std::stop_token& stop) {
  try {
    Quorbel quorbel = judge(check, index, stop);
    if (!stop.stop_requested()) return judgedEntry(check.name, std::move(quorbel));
    BoundedCommandFailure cancelled = BoundedCommandFailure::cancelled(std::string(kCancelledCheck));
    writeDiagnostic(check.name, cancelled);
    return unavailableEntry(check.name, cancelledText);
  } catch (const Explained& explained) {
    if (!stop.stop_requested()) return unavailableEntry(check.name, explained.what());
    writeDiagnostic(check.name, explained);
    return unavailableEntry(check.name, cancelledText);
  } catch (const std::exception& error) {
    writeDiagnostic(check.name, error);
    bool cancelled = stop.stop_requested() || isCancellation(error);
    return unavailableEntry(check.name, cancelled ? cancelledText : unverifiedText);
  }
}

void tell(const ProgressObserver& progress, const std::string& name, std::int64_t index, std::int64_t total,
          const std::string& status) {
  if (progress) progress(Progress{name, index, total, status});
}

}  // namespace

ProjectCheckReport run(const std::filesystem::path& root, const CheckJudge& judge,
                       const std::optional<std::string>& filter, std::optional<CheckMatrixPreset> matrixPreset,
                       const ProgressObserver& progress, std::stop_token stop) {
  const std::string unavailable(ProjectCheckReport::unavailableStatus);
  std::vector<ProjectChecks::Check> checks;
  try {
    checks = CheckMatrix::expand(ProjectChecks::decodeFile(root / ProjectChecks::relativePath).checks, matrixPreset);
  } catch (const std::exception&) {
    return ProjectCheckReport(unavailable, {}, std::string(unconfiguredText));
  }
  if (filter) {
    std::string trimmed = foundation::trimWhitespace(*filter);
    if (!trimmed.empty()) {
      std::vector<char32_t> needle = folded(trimmed);
      std::erase_if(checks, [&](const ProjectChecks::Check& check) { return !containsFolded(check.name, needle); });
      if (checks.empty())
        return ProjectCheckReport(unavailable, {},
                                  std::string(kFilterMissLead) + trimmed + std::string(kFilterMissTail));
    }
  }
  const auto total = static_cast<std::int64_t>(checks.size());
  std::vector<Entry> entries;
  for (std::int64_t index = 0; index < total; ++index) {
    const ProjectChecks::Check& check = checks[static_cast<std::size_t>(index)];
    if (stop.stop_requested()) {
      entries.push_back(unavailableEntry(check.name, cancelledText));
    } else {
      tell(progress, check.name, index, total, std::string(Progress::runningStatus));
      entries.push_back(judgeOne(check, index, judge, stop));
    }
    tell(progress, check.name, index, total, entries.back().status);
  }
  return ProjectCheckReport(std::move(entries));
}

ProjectCheckReport run(const std::filesystem::path& root, const std::filesystem::path& executable,
                       web::WebSessionManager& sessions, const std::optional<std::string>& filter,
                       std::optional<CheckMatrixPreset> matrixPreset, const ProgressObserver& progress,
                       std::stop_token stop) {
  CheckKindServices services = CheckKindServices::standard(sessions);
  CheckJudge judgeCheck = [&](const ProjectChecks::Check& check, std::int64_t index, std::stop_token checkStop) {
    return judge(check, index, root, executable, services, runnerTimeLimit,
                 std::string(SystemAccessDenial::kSandboxTool), checkStop);
  };
  return run(root, judgeCheck, filter, matrixPreset, progress, std::move(stop));
}

std::string diagnosticLine(const std::string& name, const std::exception& error) {
  return std::string(kDiagnosticLead) + collapsedWhitespace(name) + std::string(kDiagnosticMiddle) +
         foundation::graphemePrefix(collapsedWhitespace(shortTypeName(error) + ": " + error.what()),
                                    kDiagnosticClusters);
}

}  // namespace quorbelui::cli::ProjectCheckRuntime

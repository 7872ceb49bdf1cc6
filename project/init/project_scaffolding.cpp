#include "project/init/project_scaffolding.hpp"

#include <system_error>

#include "platform/foundation/file_io.hpp"
#include "project/init/init_write_error.hpp"
#include "project/init/project_stack_detection.hpp"
#include "project/init/starter_flow.hpp"
#include "project/init/starter_manifest.hpp"
#include "project/init/workflow_yaml.hpp"
#include "runtime/environment/live_runtime_failure.hpp"
#include "runtime/output/quorbel_output.hpp"

namespace quorbelui::cli::ProjectInitializer {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kAlreadyExists = " already exists; pass --force to overwrite";
constexpr std::string_view kReviewStep =
    "Review .quorbelui/checks.json and adjust local dev URLs, expectText, or AppKit runner subjects.";
constexpr std::string_view kCheckStep =
    "Run `quorbelui check --pretty` (or `--format sarif` / `--format markdown`) to verify declared targets.";
constexpr std::string_view kFlowStep =
    "Run `quorbelui flow .quorbelui/flows/smoke.json --pretty` to execute the starter semantic flow.";

struct ScaffoldFile {
  std::string_view relative;
  fs::path absolute;
  std::string text;
};

fs::path scaffoldPath(const fs::path& root, std::string_view relative) { return root / relative; }

// The files the run asks for, in writing order, without their texts yet.
std::vector<ScaffoldFile> requestedFiles(const fs::path& root, bool includeCI, bool includeFlow) {
  std::vector<ScaffoldFile> files{{checksFile, scaffoldPath(root, checksFile), {}}};
  if (includeCI) files.push_back({workflowFile, scaffoldPath(root, workflowFile), {}});
  if (includeFlow) files.push_back({flowFile, scaffoldPath(root, flowFile), {}});
  return files;
}

[[noreturn]] void refuseExisting(std::string_view relative) {
  throw LiveRuntimeFailure::invalidRequest(std::string(relative) + std::string(kAlreadyExists));
}

void publish(const ScaffoldFile& file, bool force) {
  foundation::createDirectories(file.absolute.parent_path());
  if (force)
    foundation::writeFileAtomically(file.absolute, file.text);
  else if (!foundation::writeFileExclusively(file.absolute, file.text))
    refuseExisting(file.relative);
}

void publishAll(const std::vector<ScaffoldFile>& files, bool force) {
  for (std::size_t i = 0; i < files.size(); ++i) {
    try {
      publish(files[i], force);
    } catch (const Error& error) {
      if (i == 0) throw;
      throw InitWriteError::partlyWritten(std::string(files[i].relative), error.what());
    }
  }
}

std::optional<std::string> pathIf(bool requested, const fs::path& root, std::string_view relative) {
  if (!requested) return std::nullopt;
  return scaffoldPath(root, relative).string();
}

}  // namespace

InitResult run(const fs::path& root, const std::vector<std::string>& urls, bool includeCI, bool includeFlow, bool force,
               bool dryRun) {
  std::vector<ScaffoldFile> files = requestedFiles(root, includeCI, includeFlow);
  if (!force)
    for (const ScaffoldFile& file : files)
      if (entryExists(file.absolute)) refuseExisting(file.relative);
  const DetectedProjectStack stack = detectStack(root, urls);
  const ProjectChecks manifest = buildManifest(root, stack, urls);

  for (ScaffoldFile& file : files) {
    if (file.relative == checksFile) file.text = QuorbelOutput::json(manifest, true);
    if (file.relative == workflowFile) file.text = workflowYAML(rootFolderName(root));
    if (file.relative == flowFile) file.text = QuorbelOutput::json(starterFlow(manifest), true);
  }
  if (!dryRun) publishAll(files, force);

  InitResult result;
  result.status = std::string(InitResult::okStatus);
  result.detectedStack = stack;
  result.checksPath = scaffoldPath(root, checksFile).string();
  result.workflowPath = pathIf(includeCI, root, workflowFile);
  result.flowPath = pathIf(includeFlow, root, flowFile);
  result.checksCount = static_cast<std::int64_t>(manifest.checks.size());
  result.written = !dryRun;
  result.dryRun = dryRun;
  result.nextSteps = {std::string(kReviewStep), std::string(kCheckStep)};
  if (includeFlow) result.nextSteps.emplace_back(kFlowStep);
  return result;
}

InitResult failedRun(const fs::path& root, const std::vector<std::string>& urls, bool includeCI, bool includeFlow,
                     bool dryRun, const std::string& description, bool written) {
  InitResult result;
  result.status = std::string(InitResult::unavailableStatus);
  result.detectedStack = detectStack(root, urls);
  result.checksPath = scaffoldPath(root, checksFile).string();
  result.workflowPath = pathIf(includeCI, root, workflowFile);
  result.flowPath = pathIf(includeFlow, root, flowFile);
  result.written = written;
  result.dryRun = dryRun;
  result.error = description;
  return result;
}

}  // namespace quorbelui::cli::ProjectInitializer

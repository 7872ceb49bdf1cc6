#include "project/init/starter_manifest.hpp"

#include "platform/foundation/unicode.hpp"
#include "project/init/project_naming.hpp"
#include "project/init/project_stack_detection.hpp"
#include "runtime/output/quorbel_output.hpp"

namespace quorbelui::cli::ProjectInitializer {
namespace {

using Check = ProjectChecks::Check;

constexpr std::string_view kEmptyRootName = "app";
constexpr std::string_view kHomeSuffix = "-home";
constexpr std::string_view kMainSuffix = "-main";
constexpr std::string_view kSingleURLSuffix = "-web";
constexpr std::string_view kRouteFallback = "route-";
constexpr std::string_view kLoopbackOrigin = "http://127.0.0.1:";
constexpr std::string_view kRunnerFolder = ".build/debug/";
constexpr std::string_view kRunnerSuffix = "QuorbelRunner";
constexpr std::string_view kRunnerSubject = "main";
constexpr int kAstroPort = 4321;
constexpr int kNextPort = 3000;
constexpr int kVitePort = 5173;
constexpr int kStaticWebPort = 8080;

Check webCheck(std::string name, std::string url) {
  Check check;
  check.name = std::move(name);
  check.kind = std::string(Check::webKind);
  check.url = std::move(url);
  return check;
}

std::string loopbackURL(int port) { return std::string(kLoopbackOrigin) + std::to_string(port) + "/"; }

// The development port's default per web stack; none for the other stacks.
std::optional<int> defaultDevPort(DetectedProjectStack stack) {
  switch (stack) {
    case DetectedProjectStack::astro: return kAstroPort;
    case DetectedProjectStack::nextjs: return kNextPort;
    case DetectedProjectStack::sveltekit:
    case DetectedProjectStack::vite: return kVitePort;
    case DetectedProjectStack::web: return kStaticWebPort;
    default: return std::nullopt;
  }
}

Check stackCheck(const std::filesystem::path& root, DetectedProjectStack stack, const std::string& slug) {
  if (stack == DetectedProjectStack::swiftpm || stack == DetectedProjectStack::xcode) {
    Check check;
    check.name = slug + std::string(kMainSuffix);
    check.kind = std::string(Check::appkitKind);
    check.runner = std::string(kRunnerFolder) + runnerProductName(root) + std::string(kRunnerSuffix);
    check.subject = std::string(kRunnerSubject);
    return check;
  }
  const std::optional<int> port = defaultDevPort(stack);
  return webCheck(slug + std::string(kHomeSuffix), loopbackURL(port ? detectDevServerPort(root, *port) : kAstroPort));
}

std::vector<Check> urlChecks(const std::string& slug, const std::vector<std::string>& explicitURLs) {
  std::vector<Check> checks;
  for (std::size_t n = 1; n <= explicitURLs.size(); ++n) {
    std::string url = foundation::trimWhitespace(explicitURLs[n - 1]);
    std::string name = explicitURLs.size() == 1
                           ? slug + std::string(kSingleURLSuffix)
                           : slug + "-" + urlSlug(url, std::string(kRouteFallback) + std::to_string(n));
    for (const Check& earlier : checks)
      if (earlier.name == name) {
        name += "-" + std::to_string(n);
        break;
      }
    checks.push_back(webCheck(std::move(name), std::move(url)));
  }
  return checks;
}

}  // namespace

ProjectChecks buildManifest(const std::filesystem::path& root, DetectedProjectStack stack,
                            const std::vector<std::string>& explicitURLs) {
  const std::string name = rootFolderName(root);
  const std::string slug = slugify(name.empty() ? kEmptyRootName : std::string_view(name));
  ProjectChecks manifest;
  if (explicitURLs.empty())
    manifest.checks.push_back(stackCheck(root, stack, slug));
  else
    manifest.checks = urlChecks(slug, explicitURLs);
  return ProjectChecks::decode(QuorbelOutput::json(manifest, true));
}

}  // namespace quorbelui::cli::ProjectInitializer

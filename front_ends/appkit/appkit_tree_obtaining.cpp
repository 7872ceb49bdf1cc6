// How the AppKit command obtains a subject's tree: the runner's in-memory
// walk, the accessibility read of its window, or the first falling back to
// the second when it holds hosted content it cannot name.

#include "appkit/subjects/placeholder_inputs.hpp"
#include "front_ends/appkit/appkit_command.hpp"
#include "front_ends/appkit/witness_act.hpp"
#include "runtime/sandbox/system_access_denial.hpp"
#include "kernel/tree/semantic_node_json.hpp"
#include "platform/accessibility/session/bus_folder.hpp"
#include "witness/host/witness_host_process.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kWitnessedSource = "accessibility";
constexpr std::string_view kInProcessSource = "in-process";
constexpr std::string_view kHostPrefix = "NSHostingView";
constexpr std::string_view kWitnessVerb = "witness";
constexpr double kAppKitHostLifetime = 30;
constexpr double kAppKitReadyTimeout = 20;
constexpr std::string_view kWitnessDenied =
    "--deny-system-access cannot be combined with --witness or --act: the accessibility read starts the subject "
    "outside the sandbox";
constexpr std::string_view kWitnessColors =
    "--colors samples an in-memory render; it cannot be combined with --witness";
constexpr std::string_view kCouldNotWitness = "could not witness '";
constexpr std::string_view kNotATree = "runner output is not a semantic tree: ";
constexpr std::string_view kHostedLead = "this subject hosts SwiftUI content the in-memory walk cannot name (";
constexpr std::string_view kHostedTail = " unclassified node(s))";
constexpr std::string_view kReadInMemory = "read in memory: ";
constexpr std::string_view kReadThroughAccessibility = "read through accessibility: ";
constexpr std::string_view kDeniedNoWitness =
    "; --deny-system-access never reads through accessibility, which would start the subject outside the sandbox";
constexpr std::string_view kWitnessFailed = ", and the accessibility read failed: ";
constexpr std::string_view kGrantAccessibility = "; grant Accessibility to read roles and labels";

using Failed = AppKitCommand::Failed;
using ObtainedTree = AppKitCommand::ObtainedTree;

bool isHost(const SemanticNode& node) {
  return node.role.isCustom() && node.role.identifier().substr(0, kHostPrefix.size()) == kHostPrefix;
}

AppKitCommand::Obtained witnessed(const std::string& runnerPath, const std::string& subject,
                                  const AppKitCommand::WitnessAccess& access, bool colors, bool denied) {
  if (denied) return Failed{std::string(kWitnessDenied)};
  if (colors) return Failed{std::string(kWitnessColors)};
  SemanticNode tree;
  try {
    tree = access.read(runnerPath, subject);
  } catch (const std::exception& error) {
    return Failed{std::string(kCouldNotWitness) + subject + "': " + error.what()};
  }
  auto names = AppKitCommand::placeholderNames(runnerPath, subject);
  if (auto* failed = std::get_if<Failed>(&names)) return *failed;
  tree = appkit::PlaceholderInputs::stamp(tree, std::get<std::vector<std::string>>(names));
  return ObtainedTree{AppKitCommand::stampSource(std::move(tree), kWitnessedSource, false), std::nullopt, std::nullopt};
}

}  // namespace

AppKitCommand::WitnessAccess AppKitCommand::WitnessAccess::standard() {
  return WitnessAccess{
      [] { return platform::accessibility::isTrustedFolder(platform::accessibility::busFolderPath()); },
      [](const std::string& runner, const std::string& subject) {
        witness::WitnessHostProcess host{runner, kAppKitHostLifetime, {std::string(kWitnessVerb)}};
        return host.readTree(subject, kAppKitReadyTimeout);
      },
      witnessAct,
  };
}

bool AppKitCommand::isWitnessedTree(const SemanticNode& tree) {
  const AttributeValue* source = tree.attribute(sourceKey);
  const std::string* text = source ? source->stringIf() : nullptr;
  return text != nullptr && *text == kWitnessedSource;
}

std::optional<std::size_t> AppKitCommand::unclassifiedHostedCount(const SemanticNode& tree) {
  std::optional<std::size_t> count;
  for (const SemanticNode* host : tree.flattened()) {
    if (!isHost(*host)) continue;
    std::size_t custom = 0;
    for (const SemanticNode* node : host->flattened())
      if (node->role.isCustom()) ++custom;
    count = count.value_or(0) + custom;
  }
  return count;
}

SemanticNode AppKitCommand::stampSource(SemanticNode tree, std::string_view source, bool denied) {
  if (denied)
    tree.attributes.insert_or_assign(std::string(SystemAccessDenial::kMarkerKey),
                                     AttributeValue(std::string(SystemAccessDenial::kMarkerValue)));
  tree.attributes.insert_or_assign(std::string(sourceKey), AttributeValue(std::string(source)));
  return tree;
}

AppKitCommand::Obtained AppKitCommand::obtainTree(const std::string& runnerPath, const std::string& subject,
                                                  const WitnessAccess& access, Channel channel, bool colors,
                                                  bool denySystemAccess) {
  if (channel == Channel::accessibility) return witnessed(runnerPath, subject, access, colors, denySystemAccess);
  std::vector<std::string> arguments{"render", subject};
  if (colors) arguments.push_back("--colors");
  auto output = runRunner(runnerPath, arguments, denySystemAccess, std::string(SystemAccessDenial::kSandboxTool),
                          timeLimit, outputCap);
  if (auto* failed = std::get_if<Failed>(&output)) return *failed;
  SemanticNode tree;
  try {
    tree = readSemanticNode(std::get<std::string>(output));
  } catch (const std::exception& error) {
    return Failed{std::string(kNotATree) + error.what()};
  }
  const std::optional<std::size_t> unclassified = unclassifiedHostedCount(tree);
  if (channel == Channel::inMemory || colors || !unclassified)
    return ObtainedTree{stampSource(std::move(tree), kInProcessSource, denySystemAccess), std::nullopt, std::nullopt};

  const std::string hosted = std::string(kHostedLead) + std::to_string(*unclassified) + std::string(kHostedTail);
  if (denySystemAccess) {
    std::string note = std::string(kReadInMemory) + hosted + std::string(kDeniedNoWitness);
    return ObtainedTree{stampSource(std::move(tree), kInProcessSource, true), note, note};
  }
  if (access.available()) {
    try {
      SemanticNode read = access.read(runnerPath, subject);
      read = appkit::PlaceholderInputs::stamp(read, appkit::PlaceholderInputs::placeholders(tree));
      return ObtainedTree{stampSource(std::move(read), kWitnessedSource, false),
                          std::string(kReadThroughAccessibility) + hosted, std::nullopt};
    } catch (const std::exception& error) {
      std::string note = std::string(kReadInMemory) + hosted + std::string(kWitnessFailed) + error.what();
      return ObtainedTree{stampSource(std::move(tree), kInProcessSource, false), note, note};
    }
  }
  std::string note = std::string(kReadInMemory) + hosted + std::string(kGrantAccessibility);
  return ObtainedTree{stampSource(std::move(tree), kInProcessSource, false), note, note};
}

}  // namespace quorbelui::cli

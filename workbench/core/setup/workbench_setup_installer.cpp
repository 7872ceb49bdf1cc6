#include "workbench/core/setup/workbench_setup_installer.hpp"

#include <unistd.h>

#include <system_error>

#include "server/mcp/verified_builds.hpp"
#include "runtime/environment/home_folder.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/process_environment.hpp"
#include "platform/foundation/random_id.hpp"
#include "platform/foundation/text_pieces.hpp"
#include "platform/foundation/unicode.hpp"
#include "workbench/core/setup/workbench_setup_error.hpp"

namespace quorbelui::workbench {

namespace fs = std::filesystem;
using foundation::JsonWriter;

namespace {

namespace installer_texts {
constexpr std::string_view kCli = "quorbelui";
constexpr std::string_view kDiscover = "quorbelui-discover";
constexpr std::string_view kLocalBin = ".local/bin";
constexpr std::string_view kLocalBinShown = "~/.local/bin";
constexpr std::string_view kDiskImagePrefix = "/Volumes/";
constexpr std::string_view kApplications = "/Applications";
constexpr std::string_view kUsrLocalBin = "/usr/local/bin";
constexpr std::string_view kPathLines = "# Added by QuorbelUI\nexport PATH=\"$HOME/.local/bin:$PATH\"\n";
constexpr std::array<std::string_view, 3> kTestedProfiles{".zprofile", ".zshrc", ".bash_profile"};
}  // namespace installer_texts
using namespace installer_texts;

// A profile larger than this is treated as unreadable.
constexpr std::size_t kMaximumProfileBytes = std::size_t(1) << 20;

// The whole text when the file is readable UTF-8 within the size limit.
std::optional<std::string> readableText(const fs::path& path) {
  try {
    std::string text = foundation::readFile(path, kMaximumProfileBytes);
    if (!foundation::isValidUtf8(text)) return std::nullopt;
    return text;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

WorkbenchSetupInstaller::WorkbenchSetupInstaller(Places places)
    : helpers_(places.helpersDirectory.lexically_normal()),
      home_(places.homeDirectory.lexically_normal()),
      applications_(places.applicationsDirectory.lexically_normal()),
      ledger_(places.ledger ? places.ledger->lexically_normal()
                            : fs::path(cli::VerifiedBuilds::standardPath(places.environment))),
      environment_(std::move(places.environment)) {
  if (places.usrLocalBinDirectory) usrLocalBin_ = places.usrLocalBinDirectory->lexically_normal();
}

WorkbenchSetupInstaller WorkbenchSetupInstaller::standard(const fs::path& executable) {
  return WorkbenchSetupInstaller(Places{executable.parent_path(), cli::userHome(), fs::path(kApplications),
                                        fs::path(kUsrLocalBin), std::nullopt, foundation::processEnvironment()});
}

fs::path WorkbenchSetupInstaller::localBinDirectory() const { return home_ / kLocalBin; }

bool WorkbenchSetupInstaller::runningFromDiskImage() const {
  return helpers_.string().starts_with(kDiskImagePrefix);
}

WorkbenchSetupInstaller::Status WorkbenchSetupInstaller::inspect(bool setupCompleted) const {
  Status status;
  status.cliInstalled = foundation::isExecutableFile(localBinDirectory() / kCli);
  status.discoverInstalled = foundation::isExecutableFile(localBinDirectory() / kDiscover);
  const fs::path command = status.cliInstalled ? localBinDirectory() / kCli : helpers_ / kCli;
  status.agents = listAgents(command.string());
  status.pathConfigured = isPathConfigured();
  status.runningFromDiskImage = runningFromDiskImage();
  status.setupCompleted = setupCompleted;
  return status;
}

bool WorkbenchSetupInstaller::isPathConfigured() const {
  if (auto path = environment_.find("PATH"); path != environment_.end()) {
    const std::string localBin = localBinDirectory().string();
    for (const std::string& part : foundation::nonEmptyPieces(path->second, [](char c) { return c == ':'; }))
      if (part == localBin || part == kLocalBinShown) return true;
  }
  for (std::string_view name : kTestedProfiles) {
    auto text = readableText(home_ / name);
    if (text && text->find(kLocalBin) != std::string::npos) return true;
  }
  return false;
}

bool WorkbenchSetupInstaller::ensurePathLines() const {
  std::vector<fs::path> profiles{home_ / ".zprofile"};
  std::error_code error;
  if (fs::exists(fs::symlink_status(home_ / ".zshrc", error))) profiles.push_back(home_ / ".zshrc");
  bool wrote = false;
  for (const fs::path& profile : profiles) {
    const fs::file_status status = fs::symlink_status(profile, error);
    if (fs::is_symlink(status)) continue;
    std::string text;
    mode_t mode = foundation::kPublicFileMode;
    if (fs::exists(status)) {
      // A profile that cannot be read whole as UTF-8 is never rewritten.
      auto readable = readableText(profile);
      if (!readable) continue;
      text = std::move(*readable);
      mode = mode_t(status.permissions()) & 07777;
    }
    if (text.find(kLocalBin) != std::string::npos) continue;
    if (!text.empty() && text.back() != '\n') text += '\n';
    text += kPathLines;
    foundation::writeFileAtomically(profile, text, mode);
    wrote = true;
  }
  return wrote;
}

void WorkbenchSetupInstaller::placeExecutable(const fs::path& source, const fs::path& destination, bool copy) {
  const fs::path temporary =
      destination.parent_path() / ("." + destination.filename().string() + "-" + foundation::randomUuid() + ".tmp");
  struct Cleanup {
    const fs::path& path;
    ~Cleanup() { ::unlink(path.c_str()); }
  } cleanup{temporary};
  if (copy) {
    fs::copy_file(source, temporary);
    fs::permissions(temporary, fs::perms(0755));
  } else {
    fs::create_symlink(source, temporary);
  }
  if (::rename(temporary.c_str(), destination.c_str()) != 0)
    throw WorkbenchSetupError::renameFailed(destination.filename().string(), errno);
}

WorkbenchSetupInstaller::InstallResult WorkbenchSetupInstaller::install(
    const std::optional<std::vector<std::string>>& targetIDs, bool installCLI, bool setupCompleted) const {
  const fs::path helpersCli = helpers_ / kCli;
  const fs::path helpersDiscover = helpers_ / kDiscover;
  if (!foundation::isExecutableFile(helpersCli)) throw WorkbenchSetupError::missingBundledCLI();
  const bool discover = foundation::isExecutableFile(helpersDiscover);
  InstallResult result;
  if (!installCLI) {
    result.cliPath = helpersCli.string();
    result.discoverInstalled = discover;
  } else {
    const fs::path localBin = localBinDirectory();
    foundation::createDirectories(localBin, foundation::kPublicFolderMode);
    const bool copy = runningFromDiskImage();
    if (discover) {
      recordVerifiedBuild(helpersDiscover, kDiscover);
      placeExecutable(helpersDiscover, localBin / kDiscover, copy);
    }
    recordVerifiedBuild(helpersCli, kCli);
    placeExecutable(helpersCli, localBin / kCli, copy);
    if (usrLocalBin_ && mayPlaceSystemWide(*usrLocalBin_)) {
      // The system-wide copies are a convenience: a failure leaves the rest standing.
      auto tryPlace = [&](const fs::path& source, std::string_view name) {
        try {
          placeExecutable(source, *usrLocalBin_ / name, copy);
        } catch (const std::exception&) {
        }
      };
      if (discover) tryPlace(helpersDiscover, kDiscover);
      tryPlace(helpersCli, kCli);
    }
    result.pathUpdated = ensurePathLines();
    result.cliPath = (localBin / kCli).string();
    result.discoverInstalled = foundation::isExecutableFile(localBin / kDiscover);
  }
  const std::vector<cli::PluginHarness> targets = resolveTargets(targetIDs);
  if (!targets.empty()) connectAgents(targets, result.cliPath);
  for (cli::PluginHarness harness : targets) result.connectedAgents.emplace_back(cli::displayName(harness));
  result.status = inspect(setupCompleted);
  return result;
}

void writeJson(JsonWriter& out, const WorkbenchSetupInstaller::AgentItem& item) {
  out.beginObject();
  out.key("configured");
  out.boolean(item.configured);
  out.key("detected");
  out.boolean(item.detected);
  out.key("id");
  out.string(item.id);
  out.key("name");
  out.string(item.name);
  out.endObject();
}

void writeJson(JsonWriter& out, const WorkbenchSetupInstaller::Status& status) {
  out.beginObject();
  out.key("agents");
  foundation::writeJsonList(out, status.agents);
  out.key("cliInstallDir");
  out.string(status.cliInstallDir);
  out.key("cliInstalled");
  out.boolean(status.cliInstalled);
  out.key("discoverInstalled");
  out.boolean(status.discoverInstalled);
  out.key("pathConfigured");
  out.boolean(status.pathConfigured);
  out.key("runningFromDiskImage");
  out.boolean(status.runningFromDiskImage);
  out.key("setupCompleted");
  out.boolean(status.setupCompleted);
  out.endObject();
}

void writeJson(JsonWriter& out, const WorkbenchSetupInstaller::InstallResult& result) {
  out.beginObject();
  out.key("cliPath");
  out.string(result.cliPath);
  out.key("connectedAgents");
  out.strings(result.connectedAgents);
  out.key("discoverInstalled");
  out.boolean(result.discoverInstalled);
  out.key("pathUpdated");
  out.boolean(result.pathUpdated);
  out.key("status");
  writeJson(out, result.status);
  out.endObject();
}

namespace {

constexpr foundation::JsonKeys kAgentKeys{"id", "name", "detected", "configured"};
constexpr foundation::JsonKeys kStatusKeys{"cliInstalled",         "discoverInstalled", "cliInstallDir", "pathConfigured",
                                           "runningFromDiskImage", "setupCompleted",    "agents"};
constexpr foundation::JsonKeys kResultKeys{"cliPath", "discoverInstalled", "pathUpdated", "connectedAgents", "status"};

WorkbenchSetupInstaller::AgentItem agentFromJson(foundation::JsonValue json, const foundation::JsonPath& path) {
  foundation::JsonMembers<kAgentKeys> m(json, path);
  return {m.read("id", foundation::readString), m.read("name", foundation::readString),
          m.read("detected", foundation::readBool), m.read("configured", foundation::readBool)};
}

}  // namespace

WorkbenchSetupInstaller::Status workbenchSetupStatusFromJson(foundation::JsonValue json,
                                                             const foundation::JsonPath& path) {
  foundation::JsonMembers<kStatusKeys> m(json, path);
  WorkbenchSetupInstaller::Status status;
  status.cliInstalled = m.read("cliInstalled", foundation::readBool);
  status.discoverInstalled = m.read("discoverInstalled", foundation::readBool);
  status.cliInstallDir = m.read("cliInstallDir", foundation::readString);
  status.pathConfigured = m.read("pathConfigured", foundation::readBool);
  status.runningFromDiskImage = m.read("runningFromDiskImage", foundation::readBool);
  status.setupCompleted = m.read("setupCompleted", foundation::readBool);
  status.agents = m.read("agents", foundation::listReader<WorkbenchSetupInstaller::AgentItem>(agentFromJson));
  return status;
}

WorkbenchSetupInstaller::InstallResult workbenchInstallResultFromJson(foundation::JsonValue json,
                                                                      const foundation::JsonPath& path) {
  foundation::JsonMembers<kResultKeys> m(json, path);
  WorkbenchSetupInstaller::InstallResult result;
  result.cliPath = m.read("cliPath", foundation::readString);
  result.discoverInstalled = m.read("discoverInstalled", foundation::readBool);
  result.pathUpdated = m.read("pathUpdated", foundation::readBool);
  result.connectedAgents = m.read("connectedAgents", foundation::listReader<std::string>(foundation::readString));
  result.status = m.read("status", workbenchSetupStatusFromJson);
  return result;
}

}  // namespace quorbelui::workbench

#include "web/session/web_upload.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <system_error>

#include "kernel/delta/tree_diff.hpp"
#include "platform/foundation/unicode.hpp"
#include "web/devtools/web_browser_error.hpp"
#include "web/session/web_node_object.hpp"
#include "web/session/web_outcome.hpp"
#include "web/session/web_selector_target.hpp"
#include "web/session/web_targets.hpp"
#include "web/snapshot/web_attribute_keys.hpp"

namespace quorbelui::web {
namespace {

constexpr const char* kBadCount = "upload requires between 1 and 32 local file paths";
constexpr const char* kNotAbsolute = "upload file paths must be absolute paths without NUL bytes";
constexpr const char* kRefusedOpening = "upload refuses credential or keychain paths (";
constexpr const char* kRefusedClosing = ")";
constexpr const char* kNotAFile = "upload file does not exist or is not a readable regular file: ";
constexpr const char* kInputTag = "input";
constexpr const char* kEventScript =
    "function() { this.dispatchEvent(new Event('input', {bubbles: true})); this.dispatchEvent(new "
    "Event('change', {bubbles: true})); }";

constexpr std::size_t kMaximumFiles = 32;
// Folders whose files are never sent, matched in the lower-cased path.
constexpr const char* kRefusedFolders[] = {"/.ssh/", "/.gnupg/", "/keychains/", "/.local/share/keyrings/",
                                           "/.password-store/"};
constexpr const char* kEnvironmentFile = ".env";
constexpr const char* kWebUploadEnvironmentPrefix = ".env.";

bool isRefused(const std::string& path, const std::string& name) {
  const std::string lowered = foundation::toLowerCase(path);
  for (const char* folder : kRefusedFolders)
    if (lowered.find(folder) != std::string::npos) return true;
  const std::string loweredName = foundation::toLowerCase(name);
  return loweredName == kEnvironmentFile || loweredName.starts_with(kWebUploadEnvironmentPrefix);
}

bool isReadableRegularFile(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::access(path.c_str(), R_OK) == 0;
}

bool hasInputTag(const SemanticNode& node) {
  const AttributeValue* tag = node.attribute(keys::tag);
  return tag != nullptr && tag->stringValue() == kInputTag;
}

// Input and change events for the page's own handlers; their failure is no
// failure of the upload.
void announceChange(WebSession& session, const std::string& frameSession, std::int64_t identity,
                    const std::stop_token& stop) {
  const std::optional<std::string> objectID = resolveNodeObject(session, frameSession, identity, stop);
  if (!objectID) return;
  try {
    session.transport().send("Runtime.callFunctionOn",
                             {{"objectId", *objectID}, {"functionDeclaration", kEventScript}, {"returnByValue", true}},
                             session.commandTimeout(), frameSession, stop);
  } catch (...) {
  }
}

}  // namespace

std::vector<std::string> validateUploadFiles(const std::vector<std::string>& files) {
  if (files.empty() || files.size() > kMaximumFiles) throw WebBrowserError::invalidWebOperation(kBadCount);
  std::vector<std::string> validated;
  for (const std::string& entry : files) {
    const std::string trimmed = foundation::trimWhitespace(entry);
    if (trimmed.empty() || trimmed.front() != '/' || trimmed.find('\0') != std::string::npos)
      throw WebBrowserError::invalidWebOperation(kNotAbsolute);
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(trimmed, error);
    if (error) resolved = std::filesystem::path(trimmed).lexically_normal();
    const std::string path = resolved.string();
    const std::string name = resolved.filename().string();
    if (isRefused(path, name)) throw WebBrowserError::invalidWebOperation(kRefusedOpening + name + kRefusedClosing);
    if (!isReadableRegularFile(path)) throw WebBrowserError::invalidWebOperation(kNotAFile + name);
    validated.push_back(path);
  }
  return validated;
}

SemanticNode resolveUploadInput(const std::string& selector, const SemanticNode& tree) {
  const SemanticNode selected = resolveSelectorTarget(selector, tree, false);
  for (const SemanticNode* node : selected.flattened())
    if (hasInputTag(*node)) return *node;
  return selected;
}

Quorbel upload(WebSession& session, const std::string& nodeID, const std::vector<std::string>& files,
               const std::optional<std::string>& expectText, std::stop_token stop) {
  validateExpectedText(expectText);
  const std::vector<std::string> paths = validateUploadFiles(files);
  return session.operate(stop, [&] {
    const SemanticNode before = session.hooks().captureTree(session, stop);
    const SemanticNode target = resolveUploadInput(nodeID, before);
    const std::string frameSession = session.frameSessionID(target);
    const std::int64_t identity = backendNodeID(target);
    CDPValue::Array list(paths.begin(), paths.end());
    session.transport().send("DOM.setFileInputFiles", {{"files", std::move(list)}, {"backendNodeId", identity}},
                             session.commandTimeout(), frameSession, stop);
    announceChange(session, frameSession, identity, stop);
    const SemanticNode after = captureAwaitingText(session, expectText, stop);
    Quorbel quorbel = judgeWithHitTests(session, after, expectText, stop);
    const std::optional<std::string> shown = expectedAsShown(session, expectText);
    const bool preHeld = shown && treeContainsVisibleText(*shown, before);
    const std::vector<Finding> outcome = outcomeFindings(shown, preHeld, after.id);
    if (!outcome.empty()) {
      std::vector<Finding> findings = quorbel.findings;
      findings.insert(findings.end(), outcome.begin(), outcome.end());
      quorbel = Quorbel(quorbel.scenario, std::move(findings), std::chrono::system_clock::now(), after, std::nullopt,
                        quorbel.timing);
    }
    // The capture has already cleaned the before-tree of the session's secrets.
    quorbel.delta = TreeDiff::compute(before, after);
    return quorbel;
  });
}

}  // namespace quorbelui::web

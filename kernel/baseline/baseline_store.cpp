#include "kernel/baseline/baseline_store.hpp"

#include <algorithm>
#include <optional>

#include <sys/stat.h>

#include "kernel/baseline/baseline_json.hpp"
#include "kernel/tree/schema_version.hpp"
#include "platform/foundation/digest.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/file_lock.hpp"
#include "platform/foundation/iso8601.hpp"
#include "platform/foundation/shell_quote.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBaselinesFolder = "quorbel-baselines";
constexpr std::string_view kAuditLogPath = "logs/baseline-audit.log";
constexpr std::string_view kSupersededFolder = "baseline-superseded";
constexpr std::string_view kLockSuffix = ".lock";
constexpr std::string_view kBaselineSuffix = ".tree.json";

std::string errorText(BaselineStore::StoreError::Case errorCase, const std::string& name) {
  switch (errorCase) {
    case BaselineStore::StoreError::Case::notRecorded:
      return "no baseline recorded for '" + name + "' \u2014 create one with `quorbelui baseline " +
             foundation::shellWord(name) + " --update --accept`";
    case BaselineStore::StoreError::Case::updateNotAccepted:
      return "refusing to overwrite the baseline for '" + name +
             "' without --accept (this replaces the record of what the screen SHOULD look like)";
    case BaselineStore::StoreError::Case::unusableScenarioName:
      return "scenario name '" + name +
             "' cannot be stored: it must not be empty or contain a path separator or a control character";
  }
  return {};
}

bool isUsableName(std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..") return false;
  std::vector<char32_t> scalars = foundation::codePoints(name);
  return std::none_of(scalars.begin(), scalars.end(), foundation::isControlOrFormat);
}

// Whether any file system entry (a dangling link included) is at the path.
bool entryExists(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// The text between "<name>." and ".tree.json" of a superseded copy: not empty,
// only hyphens and numeric characters.
bool isSupersededCopyName(std::string_view fileName, std::string_view scenario) {
  std::string prefix = std::string(scenario) + ".";
  if (!fileName.starts_with(prefix) || !fileName.ends_with(kBaselineSuffix)) return false;
  if (fileName.size() <= prefix.size() + kBaselineSuffix.size()) return false;
  std::string_view middle = fileName.substr(prefix.size(), fileName.size() - prefix.size() - kBaselineSuffix.size());
  std::vector<char32_t> scalars = foundation::codePoints(middle);
  return std::all_of(scalars.begin(), scalars.end(),
                     [](char32_t c) { return c == U'-' || foundation::hasNumericType(c); });
}

}  // namespace

BaselineStore::StoreError::StoreError(Case errorCase, std::string scenario)
    : Error(errorText(errorCase, scenario)),
      case_(errorCase),
      scenario_(std::move(scenario)),
      description_(errorText(case_, scenario_)) {}

BaselineStore::StoreError BaselineStore::StoreError::notRecorded(std::string scenario) {
  return StoreError(Case::notRecorded, std::move(scenario));
}

BaselineStore::StoreError BaselineStore::StoreError::updateNotAccepted(std::string scenario) {
  return StoreError(Case::updateNotAccepted, std::move(scenario));
}

BaselineStore::StoreError BaselineStore::StoreError::unusableScenarioName(std::string scenario) {
  return StoreError(Case::unusableScenarioName, std::move(scenario));
}

BaselineStore::BaselineStore(fs::path directory, fs::path auditLog)
    : directory_(std::move(directory)), auditLog_(std::move(auditLog)) {}

BaselineStore BaselineStore::standard(const fs::path& root) {
  return BaselineStore(root / kBaselinesFolder, root / kAuditLogPath);
}

fs::path BaselineStore::supersededFolder() const { return auditLog_.parent_path() / kSupersededFolder; }

fs::path BaselineStore::lockFile() const {
  fs::path lock = auditLog_;
  lock += kLockSuffix;
  return lock;
}

fs::path BaselineStore::url(std::string_view scenario) const {
  if (!isUsableName(scenario)) throw StoreError::unusableScenarioName(std::string(scenario));
  return directory_ / (std::string(scenario) + std::string(kBaselineSuffix));
}

bool BaselineStore::exists(std::string_view scenario) const {
  if (!isUsableName(scenario)) return false;
  return entryExists(url(scenario));
}

Baseline BaselineStore::load(std::string_view scenario) const {
  fs::path file = url(scenario);
  if (!entryExists(file)) throw StoreError::notRecorded(std::string(scenario));
  return readBaseline(foundation::readFile(file));
}

BaselineStore::UpdateOutcome BaselineStore::update(std::string_view scenario, const SemanticNode& tree,
                                                   bool accepted) const {
  fs::path file = url(scenario);
  // Encoding first: a tree that cannot be written touches nothing.
  std::string encoded = writeBaseline(Baseline(std::string(scenario), std::string(SchemaVersion::current), tree));

  // From reading the previous bytes to the last write, one update at a time:
  // otherwise two updates could both supersede the same bytes and lose one.
  foundation::createDirectories(auditLog_.parent_path());
  foundation::ExclusiveFileLock lock(lockFile());

  std::optional<std::string> previous;
  if (entryExists(file)) previous = foundation::readFile(file);
  if (previous && !accepted) throw StoreError::updateNotAccepted(std::string(scenario));
  foundation::createDirectories(directory_);
  if (!previous) {
    foundation::writeFileAtomically(file, encoded);
    return UpdateOutcome::created;
  }
  appendAuditLine(scenario, foundation::sha256Hex(*previous));
  keepSupersededCopy(*previous, scenario, std::chrono::system_clock::now());
  foundation::writeFileAtomically(file, encoded);
  return UpdateOutcome::replaced;
}

void BaselineStore::appendAuditLine(std::string_view scenario, std::string_view hexDigest) const {
  foundation::createDirectories(auditLog_.parent_path());
  std::string line = foundation::formatIso8601(foundation::currentTimestamp());
  line += "\tscenario=";
  line += scenario;
  line += "\tsuperseded-sha256=";
  line += hexDigest;
  line += '\n';
  foundation::appendToFile(auditLog_, line);
}

fs::path BaselineStore::keepSupersededCopy(std::string_view bytes, std::string_view scenario,
                                           std::chrono::system_clock::time_point at) const {
  fs::path folder = supersededFolder();
  foundation::createDirectories(folder);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
  std::string stem = std::string(scenario) + "." + std::to_string(ms);
  fs::path candidate = folder / (stem + std::string(kBaselineSuffix));
  for (std::uint64_t counter = 1; !foundation::writeFileExclusively(candidate, bytes); ++counter)
    candidate = folder / (stem + "-" + std::to_string(counter) + std::string(kBaselineSuffix));
  return candidate;
}

std::vector<fs::path> BaselineStore::supersededCopies(std::string_view scenario) const {
  fs::path folder = supersededFolder();
  std::vector<fs::path> copies;
  if (!entryExists(folder)) return copies;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (isSupersededCopyName(entry.path().filename().string(), scenario)) copies.push_back(entry.path());
  std::sort(copies.begin(), copies.end(),
            [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
  return copies;
}

std::vector<std::string> BaselineStore::auditEntries() const {
  std::vector<std::string> entries;
  if (!entryExists(auditLog_)) return entries;
  std::string text = foundation::readFile(auditLog_);
  if (!foundation::isValidUtf8(text)) throw foundation::FileError::notUtf8Text(auditLog_);
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) entries.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return entries;
}

}  // namespace quorbelui

#include "kernel/baseline/baseline_store.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>

#include <sys/stat.h>

#include "kernel/baseline/baseline_json.hpp"
#include "kernel/baseline/pending_replacement.hpp"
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
constexpr std::string_view kPendingSuffix = ".pending";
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

// "<name>.tree.json" for a usable name.
bool isBaselineFileName(std::string_view fileName) {
  return fileName.ends_with(kBaselineSuffix) &&
         isUsableName(fileName.substr(0, fileName.size() - kBaselineSuffix.size()));
}

// A superseded copy's name for any usable scenario name. The text between the
// name and the suffix holds no dot, so the name ends at the stem's last dot.
bool isAnySupersededCopyName(std::string_view fileName) {
  if (!fileName.ends_with(kBaselineSuffix)) return false;
  std::size_t dot = fileName.substr(0, fileName.size() - kBaselineSuffix.size()).rfind('.');
  if (dot == std::string_view::npos) return false;
  std::string_view scenario = fileName.substr(0, dot);
  return isUsableName(scenario) && isSupersededCopyName(fileName, scenario);
}

std::string auditLine(foundation::Timestamp at, std::string_view scenario, std::string_view hexDigest) {
  std::string line = foundation::formatIso8601(at);
  line += "\tscenario=";
  line += scenario;
  line += "\tsuperseded-sha256=";
  line += hexDigest;
  line += '\n';
  return line;
}

// 0 for a missing file.
std::uint64_t fileSize(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return 0;
    throw foundation::FileError::cannotRead(path, errno);
  }
  return static_cast<std::uint64_t>(info.st_size);
}

bool holdsBytesWithDigest(const fs::path& file, std::string_view hexDigest) {
  return entryExists(file) && foundation::sha256Hex(foundation::readFile(file)) == hexDigest;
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

fs::path BaselineStore::pendingFile() const {
  fs::path pending = auditLog_;
  pending += kPendingSuffix;
  return pending;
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
  // The refusal, then the encoding: either leaves everything untouched.
  if (!accepted && entryExists(file)) throw StoreError::updateNotAccepted(std::string(scenario));
  std::string encoded = writeBaseline(Baseline(std::string(scenario), std::string(SchemaVersion::current), tree));

  // From reading the previous bytes to the last write, one update at a time:
  // otherwise two updates could both supersede the same bytes and lose one.
  foundation::createDirectories(auditLog_.parent_path());
  foundation::ExclusiveFileLock lock(lockFile());
  settlePendingReplacement();
  removeStaleTemporaries();

  std::optional<std::string> previous;
  if (entryExists(file)) previous = foundation::readFile(file);
  // Another update may have recorded the scenario since the first look.
  if (previous && !accepted) throw StoreError::updateNotAccepted(std::string(scenario));
  foundation::createDirectories(directory_);
  if (!previous) {
    foundation::writeFileAtomically(file, encoded);
    return UpdateOutcome::created;
  }
  replace(scenario, *previous, encoded);
  return UpdateOutcome::replaced;
}

void BaselineStore::replace(std::string_view scenario, const std::string& previous, const std::string& encoded) const {
  auto now = std::chrono::system_clock::now();
  std::string digest = foundation::sha256Hex(previous);
  foundation::createDirectories(supersededFolder());
  fs::path copy = nextSupersededCopy(scenario, now);
  PendingReplacement pending{std::string(scenario), copy.filename().string(), digest, fileSize(auditLog_),
                             auditLine(foundation::floorToSecond(now), scenario, digest)};
  foundation::writeFileAtomically(pendingFile(), pending.encode());
  // Copy, baseline, audit line: an audit line always stands for a
  // replacement that happened and whose copy is kept.
  try {
    if (!foundation::writeFileExclusively(copy, previous)) throw foundation::FileError::cannotWrite(copy, EEXIST);
    foundation::writeFileAtomically(url(scenario), encoded);
    foundation::appendToFile(auditLog_, pending.auditLine);
  } catch (...) {
    // Undone, or finished when the baseline was already replaced; what cannot
    // be settled now is settled by the next update.
    try {
      settlePendingReplacement();
    } catch (...) {
    }
    throw;
  }
  foundation::removeFile(pendingFile());
}

void BaselineStore::settlePendingReplacement() const {
  fs::path record = pendingFile();
  if (!entryExists(record)) return;
  std::optional<PendingReplacement> pending = PendingReplacement::decode(foundation::readFile(record));
  if (pending && isUsableName(pending->scenario) && isSupersededCopyName(pending->copyName, pending->scenario)) {
    fs::path copy = supersededFolder() / pending->copyName;
    // The copy is written before the baseline is replaced.
    bool replaced = entryExists(copy) && !holdsBytesWithDigest(url(pending->scenario), pending->previousDigest);
    if (!replaced)
      foundation::removeFile(copy);
    else if (fileSize(auditLog_) == pending->auditLogSize)
      foundation::appendToFile(auditLog_, pending->auditLine);
  }
  foundation::removeFile(record);
}

void BaselineStore::removeStaleTemporaries() const {
  foundation::removeTemporaries(directory_, isBaselineFileName);
  foundation::removeTemporaries(supersededFolder(), isAnySupersededCopyName);
  std::string pendingName = pendingFile().filename().string();
  foundation::removeTemporaries(auditLog_.parent_path(),
                                [&pendingName](std::string_view target) { return target == pendingName; });
}

void BaselineStore::appendAuditLine(std::string_view scenario, std::string_view hexDigest) const {
  foundation::createDirectories(auditLog_.parent_path());
  foundation::appendToFile(auditLog_, auditLine(foundation::currentTimestamp(), scenario, hexDigest));
}

fs::path BaselineStore::nextSupersededCopy(std::string_view scenario, std::chrono::system_clock::time_point at) const {
  fs::path folder = supersededFolder();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
  std::string stem = std::string(scenario) + "." + std::to_string(ms);
  fs::path candidate = folder / (stem + std::string(kBaselineSuffix));
  for (std::uint64_t counter = 1; entryExists(candidate); ++counter)
    candidate = folder / (stem + "-" + std::to_string(counter) + std::string(kBaselineSuffix));
  return candidate;
}

fs::path BaselineStore::keepSupersededCopy(std::string_view bytes, std::string_view scenario,
                                           std::chrono::system_clock::time_point at) const {
  foundation::createDirectories(supersededFolder());
  for (;;) {
    fs::path candidate = nextSupersededCopy(scenario, at);
    if (foundation::writeFileExclusively(candidate, bytes)) return candidate;
  }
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

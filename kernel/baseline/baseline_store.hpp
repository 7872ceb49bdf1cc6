#pragma once
// The baseline files of scenarios under a root folder, with a trail of every
// replacement: an audit line and a copy of the replaced bytes.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/baseline/baseline.hpp"
#include "kernel/tree/semantic_node.hpp"
#include "platform/foundation/error.hpp"

namespace quorbelui {

class BaselineStore {
 public:
  class StoreError : public Error {
   public:
    enum class Case { notRecorded, updateNotAccepted, unusableScenarioName };

    static StoreError notRecorded(std::string scenario);
    static StoreError updateNotAccepted(std::string scenario);
    static StoreError unusableScenarioName(std::string scenario);

    Case errorCase() const { return case_; }
    const std::string& scenario() const { return scenario_; }
    // The whole text, also for a name that holds a NUL character.
    const std::string& description() const { return description_; }

    friend bool operator==(const StoreError& a, const StoreError& b) {
      return a.case_ == b.case_ && a.scenario_ == b.scenario_;
    }

   private:
    StoreError(Case errorCase, std::string scenario);
    Case case_;
    std::string scenario_;
    std::string description_;
  };

  enum class UpdateOutcome { created, replaced };

  BaselineStore(std::filesystem::path directory, std::filesystem::path auditLog);
  // "quorbel-baselines" and "logs/baseline-audit.log" under the root.
  static BaselineStore standard(const std::filesystem::path& root);

  const std::filesystem::path& directory() const { return directory_; }
  const std::filesystem::path& auditLog() const { return auditLog_; }
  // "baseline-superseded" beside the audit log.
  std::filesystem::path supersededFolder() const;
  // The lock file beside the audit log that serialises updates across processes.
  std::filesystem::path lockFile() const;
  // The record of a replacement under way, beside the audit log.
  std::filesystem::path pendingFile() const;

  // "<directory>/<name>.tree.json"; fails with unusableScenarioName.
  std::filesystem::path url(std::string_view scenario) const;
  // False for an unusable name.
  bool exists(std::string_view scenario) const;
  Baseline load(std::string_view scenario) const;
  // Records the tree snapped to the grid. Replacing an existing baseline needs
  // acceptance and leaves an audit line and a superseded copy. Updates of one
  // store run one at a time, also across processes; each first finishes or
  // undoes a replacement that an earlier update left half done and removes
  // the temporary files that dead writers left in the store's folders.
  UpdateOutcome update(std::string_view scenario, const SemanticNode& tree, bool accepted) const;
  // "<name>.<ms>.tree.json" and "<name>.<ms>-<n>.tree.json", by file name.
  std::vector<std::filesystem::path> supersededCopies(std::string_view scenario) const;
  // The audit log's lines, without empty ones.
  std::vector<std::string> auditEntries() const;

  // "<timestamp>\tscenario=<name>\tsuperseded-sha256=<digest>\n", appended in one write.
  void appendAuditLine(std::string_view scenario, std::string_view hexDigest) const;
  // Writes the bytes under the first free name for that millisecond; gives its path.
  std::filesystem::path keepSupersededCopy(std::string_view bytes, std::string_view scenario,
                                           std::chrono::system_clock::time_point at) const;

 private:
  // Copy, then baseline, then audit line, under the pending-replacement record.
  void replace(std::string_view scenario, const std::string& previous, const std::string& encoded) const;
  // The audit line when the baseline was replaced, else removal of the copy.
  void settlePendingReplacement() const;
  void removeStaleTemporaries() const;
  // The first candidate name for that millisecond with nothing there yet.
  std::filesystem::path nextSupersededCopy(std::string_view scenario, std::chrono::system_clock::time_point at) const;

  std::filesystem::path directory_;
  std::filesystem::path auditLog_;
};

}  // namespace quorbelui

#pragma once
// The outcome of one run of a project's declared checks.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/lint/quorbel.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::cli {

struct ProjectCheckReport {
  static constexpr std::string_view passStatus = "pass";
  static constexpr std::string_view failStatus = "fail";
  static constexpr std::string_view unavailableStatus = "unavailable";

  // One declared check's outcome. Statuses are kept as read and compared as exact texts.
  struct Entry {
    std::string name;
    std::string status;
    std::optional<Quorbel> quorbel;
    std::optional<std::string> error;
  };

  std::string status;
  std::vector<Entry> checks;
  std::optional<std::string> error;

  ProjectCheckReport(std::string status, std::vector<Entry> checks, std::optional<std::string> error = std::nullopt);
  // Derives the status from the entries and leaves the error absent.
  explicit ProjectCheckReport(std::vector<Entry> checks);

  // "unavailable" for no entries or any entry neither "pass" nor "fail", else "fail" for any failed one, else "pass".
  static std::string derivedStatus(const std::vector<Entry>& checks);

  // A copy with status "unavailable", the same entries and the reason as error.
  ProjectCheckReport unavailable(std::string reason) const;
};

void writeJson(foundation::JsonWriter& out, const ProjectCheckReport::Entry& entry);
void writeJson(foundation::JsonWriter& out, const ProjectCheckReport& report);

ProjectCheckReport::Entry projectCheckEntryFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});
ProjectCheckReport projectCheckReportFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});

ProjectCheckReport readProjectCheckReport(foundation::JsonText text);

}  // namespace quorbelui::cli

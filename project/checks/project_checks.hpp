#pragma once
// The checks a project declares: one record per real UI target to judge.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/json.hpp"

namespace quorbelui::cli {

struct ProjectChecks {
  struct Check {
    static constexpr std::string_view scenarioKind = "scenario";
    static constexpr std::string_view webKind = "web";
    static constexpr std::string_view appkitKind = "appkit";
    static constexpr std::string_view liveKind = "live";
    static constexpr std::string_view simulatorKind = "simulator";

    std::string name;
    std::string kind;
    std::optional<std::string> scenario;
    std::optional<std::string> url;
    std::optional<std::string> runner;
    std::optional<std::string> subject;
    std::optional<std::int32_t> pid;
    std::optional<std::string> surface;
    std::optional<std::string> expectText;
    std::optional<bool> denySystemAccess;
    std::optional<std::string> device;
    std::optional<std::string> bundleId;
    std::optional<std::string> contentSize;
    std::optional<std::int64_t> width;
    std::optional<std::int64_t> height;
    std::optional<std::string> colorScheme;
    std::optional<bool> reducedMotion;
    std::optional<bool> matrix;
  };

  std::vector<Check> checks;

  // The checks file under a project root.
  static constexpr std::string_view relativePath = ".quorbelui/checks.json";
  // The largest checks file that is read.
  static constexpr std::size_t maximumBytes = 1024 * 1024;

  // The one way a checks file is read: the bytes decoded and validated, all
  // or nothing. Throws LiveRuntimeFailure::invalidRequest with the message of
  // the first rule broken; the JSON reader's errors, and those of the live
  // target and bundle identifier rules, pass through unchanged.
  static ProjectChecks decode(std::string_view bytes);
  // The body of decode.
  static ProjectChecks decodeAndValidate(std::string_view bytes);
  // Decodes the regular file at `path`, reading no more than one byte past
  // the size limit; a file that cannot be read throws FileError.
  static ProjectChecks decodeFile(const std::filesystem::path& path);
};

// Absent fields are left out, never written as null.
void writeJson(foundation::JsonWriter& out, const ProjectChecks::Check& check);
void writeJson(foundation::JsonWriter& out, const ProjectChecks& checks);

// Typed reading: "name" and "kind" are required strings; every other field
// may be missing or null (absent) and otherwise must have its type. Keys that
// are not fields are ignored here.
ProjectChecks::Check projectCheckFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});

}  // namespace quorbelui::cli

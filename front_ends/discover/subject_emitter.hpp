#pragma once
// A Swift source file that registers every uncovered, argument-free SwiftUI
// view of a lexical census as an AppKit runner subject, with the views it
// could not list counted by reason.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "front_ends/discover/screen_census.hpp"
#include "platform/foundation/error.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::cli::SubjectEmitter {

struct Emission {
  std::string text;
  std::vector<std::string> subjects;  // ascending, no repeats
  std::int64_t skippedNeedsData = 0;
  std::int64_t skippedName = 0;
  std::int64_t skippedAccess = 0;
  std::int64_t skippedModule = 0;
  friend bool operator==(const Emission&, const Emission&) = default;
};

struct Summary {
  std::string path;
  std::vector<std::string> subjects;
  std::int64_t skippedNeedsData = 0;
  std::int64_t skippedName = 0;
  std::int64_t skippedAccess = 0;
  std::int64_t skippedModule = 0;
  friend bool operator==(const Summary&, const Summary&) = default;
};

// "--import \"<value>\" is not a Swift module name (letters, digits and
// underscores; not starting with a digit)"; also for --testable-import.
class InvalidImport : public Error {
 public:
  explicit InvalidImport(std::string value);
  const std::string& value() const { return value_; }

 private:
  std::string value_;
};

// ASCII letters, digits and "_", not empty, not starting with a digit.
bool isPlainIdentifier(std::string_view name);

// The names without repeats, first occurrences in order; throws InvalidImport
// for the first name that is not a plain identifier.
std::vector<std::string> validatedModuleNames(const std::vector<std::string>& names);

// Validates the testable imports, then the imports. An internal view is
// listed only when no module is imported or its module is a testable import.
Emission emit(const ScreenCensus::Report& report, const std::vector<std::string>& imports,
              const std::vector<std::string>& testableImports);

// Creates the file's folder and writes the text atomically; file-system errors pass through.
void write(const Emission& emission, const std::filesystem::path& file);

void writeJson(foundation::JsonWriter& out, const Summary& summary);
Summary summaryFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});

}  // namespace quorbelui::cli::SubjectEmitter

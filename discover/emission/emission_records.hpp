#pragma once
// What one emission produced: the registered views, the views that cannot be
// built, the counts of views left out, diagnostics and added imports. JSON
// both ways: every key always written, every key required when read.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "discover/synthesis/blocker.hpp"
#include "platform/foundation/json_reader.hpp"
#include "platform/foundation/json_writer.hpp"

namespace quorbelui::discover::TypedSubjectEmitter {

struct Subject {
  std::string name;
  std::string file;
  std::int64_t line = 0;
  std::vector<std::string> placeholders;
  std::vector<std::string> fixtures;

  bool operator==(Subject const&) const = default;
};

struct Unavailable {
  std::string name;
  std::string file;
  std::int64_t line = 0;
  Blocker blocker;

  bool operator==(Unavailable const&) const = default;
};

struct Summary {
  std::string path;
  std::vector<Subject> subjects;
  std::int64_t argumentFree = 0;
  std::int64_t placeholderFilled = 0;
  std::int64_t fixtureFilled = 0;
  std::vector<Unavailable> unavailable;
  std::int64_t skippedName = 0;
  std::int64_t skippedAccess = 0;
  std::int64_t skippedModule = 0;
  std::int64_t skippedAmbiguous = 0;
  std::vector<std::string> diagnostics;
  std::vector<std::string> addedImports;
  std::vector<std::string> addedTestableImports;

  bool operator==(Summary const&) const = default;
};

// The generated file's text and its summary.
struct Emission {
  std::string text;
  Summary summary;

  bool operator==(Emission const&) const = default;
};

void writeJson(foundation::JsonWriter& out, Subject const& subject);
void writeJson(foundation::JsonWriter& out, Unavailable const& unavailable);
void writeJson(foundation::JsonWriter& out, Summary const& summary);

Subject readSubject(foundation::JsonValue value, foundation::JsonPath const& path);
Unavailable readUnavailable(foundation::JsonValue value, foundation::JsonPath const& path);
Summary readSummary(foundation::JsonValue value, foundation::JsonPath const& path);
// A whole summary document.
Summary summaryFromJson(std::string_view text);

}  // namespace quorbelui::discover::TypedSubjectEmitter

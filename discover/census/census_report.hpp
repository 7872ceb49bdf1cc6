#pragma once
// The census of a project's view types: every SwiftUI view, AppKit view and
// AppKit view controller its sources declare, each marked covered or not by
// a registered scenario. JSON both ways.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "discover/census/access_level.hpp"
#include "discover/census/view_kind.hpp"
#include "platform/foundation/json_reader.hpp"
#include "platform/foundation/json_writer.hpp"

namespace quorbelui::discover::TypedCensus {

struct Screen {
  // The qualified name: enclosing types' names and its own, joined by ".".
  std::string name;
  Kind kind = Kind::swiftUIView;
  // Relative to the scanned root when inside it, else absolute.
  std::string file;
  std::int64_t line = 0;
  bool needsArguments = false;
  bool covered = false;
  Access access = Access::internal;
  std::optional<std::string> module;

  bool operator==(const Screen&) const = default;
};

struct Report {
  std::string root;
  bool heuristic = false;
  std::vector<Screen> screens;
  std::int64_t total = 0;
  std::int64_t covered = 0;
  std::int64_t uncovered = 0;
  std::vector<std::string> diagnostics;

  // The uncovered screens only, in order; the counts still describe the whole census.
  Report uncoveredOnly() const;

  bool operator==(const Report&) const = default;
};

void writeJson(foundation::JsonWriter& out, const Screen& screen);
void writeJson(foundation::JsonWriter& out, const Report& report);

// Unknown keys are ignored; every key but a screen's "module" is required.
Screen readScreen(foundation::JsonValue value, const foundation::JsonPath& path);
Report readReport(foundation::JsonValue value, const foundation::JsonPath& path);
// A whole census document.
Report reportFromJson(std::string_view text);

}  // namespace quorbelui::discover::TypedCensus

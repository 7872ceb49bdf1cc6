#include "discover/census/census_report.hpp"

#include <algorithm>
#include <iterator>

#include "platform/foundation/json_error.hpp"
#include "platform/foundation/json_members.hpp"

namespace quorbelui::discover::TypedCensus {
namespace {

using foundation::JsonError;
using foundation::JsonKeys;
using foundation::JsonMembers;
using foundation::JsonPath;
using foundation::JsonValue;
using foundation::JsonWriter;

constexpr JsonKeys kScreenKeys{"access", "covered", "file", "kind", "line", "module", "name", "needsArguments"};
constexpr JsonKeys kReportKeys{"covered", "diagnostics", "heuristic", "root", "screens", "total", "uncovered"};

Kind readKind(JsonValue value, const JsonPath& path) {
  std::string text = foundation::readString(value, path);
  if (std::optional<Kind> kind = kindNamed(text)) return *kind;
  throw JsonError::dataCorrupted("'" + text + "' is not a view kind", path.text());
}

Access readAccess(JsonValue value, const JsonPath& path) {
  std::string text = foundation::readString(value, path);
  if (std::optional<Access> access = accessNamed(text)) return *access;
  throw JsonError::dataCorrupted("'" + text + "' is not an access level", path.text());
}

}  // namespace

Report Report::uncoveredOnly() const {
  Report copy = *this;
  copy.screens.clear();
  std::copy_if(screens.begin(), screens.end(), std::back_inserter(copy.screens),
               [](const Screen& screen) { return !screen.covered; });
  return copy;
}

void writeJson(JsonWriter& out, const Screen& screen) {
  out.beginObject();
  out.key("access");
  out.string(accessName(screen.access));
  out.key("covered");
  out.boolean(screen.covered);
  out.key("file");
  out.string(screen.file);
  out.key("kind");
  out.string(kindName(screen.kind));
  out.key("line");
  out.integer(screen.line);
  foundation::writeOptionalMember(out, "module", screen.module);
  out.key("name");
  out.string(screen.name);
  out.key("needsArguments");
  out.boolean(screen.needsArguments);
  out.endObject();
}

void writeJson(JsonWriter& out, const Report& report) {
  out.beginObject();
  out.key("covered");
  out.integer(report.covered);
  out.key("diagnostics");
  out.strings(report.diagnostics);
  out.key("heuristic");
  out.boolean(report.heuristic);
  out.key("root");
  out.string(report.root);
  out.key("screens");
  foundation::writeJsonList(out, report.screens);
  out.key("total");
  out.integer(report.total);
  out.key("uncovered");
  out.integer(report.uncovered);
  out.endObject();
}

Screen readScreen(JsonValue value, const JsonPath& path) {
  JsonMembers<kScreenKeys> members(value, path);
  Screen screen;
  screen.access = members.read("access", readAccess);
  screen.covered = members.read("covered", foundation::readBool);
  screen.file = members.read("file", foundation::readString);
  screen.kind = members.read("kind", readKind);
  screen.line = members.read("line", foundation::readInt64);
  screen.module = members.readOptional("module", foundation::readString);
  screen.name = members.read("name", foundation::readString);
  screen.needsArguments = members.read("needsArguments", foundation::readBool);
  return screen;
}

Report readReport(JsonValue value, const JsonPath& path) {
  JsonMembers<kReportKeys> members(value, path);
  Report report;
  report.covered = members.read("covered", foundation::readInt64);
  report.diagnostics = members.read("diagnostics", foundation::listReader<std::string>(foundation::readString));
  report.heuristic = members.read("heuristic", foundation::readBool);
  report.root = members.read("root", foundation::readString);
  report.screens = members.read("screens", foundation::listReader<Screen>(readScreen));
  report.total = members.read("total", foundation::readInt64);
  report.uncovered = members.read("uncovered", foundation::readInt64);
  return report;
}

Report reportFromJson(std::string_view text) {
  foundation::JsonDocument document = foundation::parseJson(text);
  return readReport(document.root(), JsonPath());
}

}  // namespace quorbelui::discover::TypedCensus

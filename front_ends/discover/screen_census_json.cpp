#include <array>
#include <utility>

#include "front_ends/discover/screen_census.hpp"

namespace quorbelui::cli::ScreenCensus {
namespace {

using foundation::JsonPath;
using foundation::JsonValue;

constexpr std::array<std::pair<Kind, std::string_view>, 3> kKindNames{
    {{Kind::swiftUIView, "swiftui-view"},
     {Kind::appKitView, "appkit-view"},
     {Kind::appKitViewController, "appkit-view-controller"}}};
constexpr std::array<std::pair<Access, std::string_view>, 6> kAccessNames{{{Access::open, "open"},
                                                                           {Access::public_, "public"},
                                                                           {Access::package, "package"},
                                                                           {Access::internal, "internal"},
                                                                           {Access::fileprivate, "fileprivate"},
                                                                           {Access::private_, "private"}}};
constexpr foundation::JsonKeys kCensusScreenKeys{"name",           "kind",    "file",   "line",
                                                 "needsArguments", "covered", "access", "module"};
constexpr foundation::JsonKeys kCensusReportKeys{"root", "heuristic", "screens", "total", "covered", "uncovered"};

template <class Value, std::size_t N>
std::string_view nameIn(const std::array<std::pair<Value, std::string_view>, N>& table, Value value) {
  for (const auto& [candidate, name] : table)
    if (candidate == value) return name;
  return {};
}

template <class Value, std::size_t N>
std::optional<Value> valueIn(const std::array<std::pair<Value, std::string_view>, N>& table, std::string_view raw) {
  for (const auto& [value, name] : table)
    if (name == raw) return value;
  return std::nullopt;
}

Kind readKind(JsonValue json, const JsonPath& path) {
  const std::string text = foundation::readString(json, path);
  if (std::optional<Kind> kind = kindFromRawValue(text)) return *kind;
  throw foundation::JsonError::dataCorrupted("'" + text + "' is not a view kind", path.text());
}

Access readAccess(JsonValue json, const JsonPath& path) {
  const std::string text = foundation::readString(json, path);
  if (std::optional<Access> access = accessFromRawValue(text)) return *access;
  throw foundation::JsonError::dataCorrupted("'" + text + "' is not an access level", path.text());
}

Screen readScreen(JsonValue json, const JsonPath& path) {
  foundation::JsonMembers<kCensusScreenKeys> members(json, path);
  return {members.read("name", foundation::readString),
          members.read("kind", readKind),
          members.read("file", foundation::readString),
          members.read("line", foundation::readInt64),
          members.read("needsArguments", foundation::readBool),
          members.read("covered", foundation::readBool),
          members.read("access", readAccess),
          members.readOptional("module", foundation::readString)};
}

}  // namespace

std::string_view rawValue(Kind kind) { return nameIn(kKindNames, kind); }
std::optional<Kind> kindFromRawValue(std::string_view raw) { return valueIn(kKindNames, raw); }
std::string_view rawValue(Access access) { return nameIn(kAccessNames, access); }
std::optional<Access> accessFromRawValue(std::string_view raw) { return valueIn(kAccessNames, raw); }

void writeJson(foundation::JsonWriter& out, const Screen& screen) {
  out.beginObject();
  out.key("access");
  out.string(rawValue(screen.access));
  out.key("covered");
  out.boolean(screen.covered);
  out.key("file");
  out.string(screen.file);
  out.key("kind");
  out.string(rawValue(screen.kind));
  out.key("line");
  out.integer(screen.line);
  if (screen.module) {
    out.key("module");
    out.string(*screen.module);
  }
  out.key("name");
  out.string(screen.name);
  out.key("needsArguments");
  out.boolean(screen.needsArguments);
  out.endObject();
}

void writeJson(foundation::JsonWriter& out, const Report& report) {
  out.beginObject();
  out.key("covered");
  out.integer(report.covered);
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

Report reportFromJson(std::string_view text) {
  foundation::JsonDocument document = foundation::parseJson(std::string(text));
  const JsonPath path;
  foundation::JsonMembers<kCensusReportKeys> members(document.root(), path);
  return {members.read("root", foundation::readString),
          members.read("heuristic", foundation::readBool),
          members.read("screens", [](JsonValue v,
                                     const JsonPath& p) { return foundation::readJsonList<Screen>(v, p, readScreen); }),
          members.read("total", foundation::readInt64),
          members.read("covered", foundation::readInt64),
          members.read("uncovered", foundation::readInt64)};
}

}  // namespace quorbelui::cli::ScreenCensus

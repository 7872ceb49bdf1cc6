#include "discover/emission/emission_records.hpp"

#include "platform/foundation/json_members.hpp"

namespace quorbelui::discover::TypedSubjectEmitter {
namespace {

using foundation::JsonKeys;
using foundation::JsonMembers;
using foundation::JsonPath;
using foundation::JsonValue;
using foundation::JsonWriter;

constexpr JsonKeys kSubjectKeys{"file", "fixtures", "line", "name", "placeholders"};
constexpr JsonKeys kUnavailableKeys{"blocker", "file", "line", "name"};
constexpr JsonKeys kSummaryKeys{
    "addedImports",      "addedTestableImports", "argumentFree",     "diagnostics",   "fixtureFilled", "path",
    "placeholderFilled", "skippedAccess",        "skippedAmbiguous", "skippedModule", "skippedName",   "subjects",
    "unavailable"};

auto const kStrings = foundation::listReader<std::string>(foundation::readString);

}  // namespace

void writeJson(JsonWriter& out, Subject const& subject) {
  out.beginObject();
  out.key("file");
  out.string(subject.file);
  out.key("fixtures");
  out.strings(subject.fixtures);
  out.key("line");
  out.integer(subject.line);
  out.key("name");
  out.string(subject.name);
  out.key("placeholders");
  out.strings(subject.placeholders);
  out.endObject();
}

void writeJson(JsonWriter& out, Unavailable const& unavailable) {
  out.beginObject();
  out.key("blocker");
  discover::writeJson(out, unavailable.blocker);
  out.key("file");
  out.string(unavailable.file);
  out.key("line");
  out.integer(unavailable.line);
  out.key("name");
  out.string(unavailable.name);
  out.endObject();
}

void writeJson(JsonWriter& out, Summary const& summary) {
  out.beginObject();
  out.key("addedImports");
  out.strings(summary.addedImports);
  out.key("addedTestableImports");
  out.strings(summary.addedTestableImports);
  out.key("argumentFree");
  out.integer(summary.argumentFree);
  out.key("diagnostics");
  out.strings(summary.diagnostics);
  out.key("fixtureFilled");
  out.integer(summary.fixtureFilled);
  out.key("path");
  out.string(summary.path);
  out.key("placeholderFilled");
  out.integer(summary.placeholderFilled);
  out.key("skippedAccess");
  out.integer(summary.skippedAccess);
  out.key("skippedAmbiguous");
  out.integer(summary.skippedAmbiguous);
  out.key("skippedModule");
  out.integer(summary.skippedModule);
  out.key("skippedName");
  out.integer(summary.skippedName);
  out.key("subjects");
  foundation::writeJsonList(out, summary.subjects);
  out.key("unavailable");
  foundation::writeJsonList(out, summary.unavailable);
  out.endObject();
}

Subject readSubject(JsonValue value, JsonPath const& path) {
  JsonMembers<kSubjectKeys> members(value, path);
  Subject subject;
  subject.file = members.read("file", foundation::readString);
  subject.fixtures = members.read("fixtures", kStrings);
  subject.line = members.read("line", foundation::readInt64);
  subject.name = members.read("name", foundation::readString);
  subject.placeholders = members.read("placeholders", kStrings);
  return subject;
}

Unavailable readUnavailable(JsonValue value, JsonPath const& path) {
  JsonMembers<kUnavailableKeys> members(value, path);
  Unavailable unavailable;
  unavailable.blocker = members.read("blocker", readBlocker);
  unavailable.file = members.read("file", foundation::readString);
  unavailable.line = members.read("line", foundation::readInt64);
  unavailable.name = members.read("name", foundation::readString);
  return unavailable;
}

Summary readSummary(JsonValue value, JsonPath const& path) {
  JsonMembers<kSummaryKeys> members(value, path);
  Summary summary;
  summary.addedImports = members.read("addedImports", kStrings);
  summary.addedTestableImports = members.read("addedTestableImports", kStrings);
  summary.argumentFree = members.read("argumentFree", foundation::readInt64);
  summary.diagnostics = members.read("diagnostics", kStrings);
  summary.fixtureFilled = members.read("fixtureFilled", foundation::readInt64);
  summary.path = members.read("path", foundation::readString);
  summary.placeholderFilled = members.read("placeholderFilled", foundation::readInt64);
  summary.skippedAccess = members.read("skippedAccess", foundation::readInt64);
  summary.skippedAmbiguous = members.read("skippedAmbiguous", foundation::readInt64);
  summary.skippedModule = members.read("skippedModule", foundation::readInt64);
  summary.skippedName = members.read("skippedName", foundation::readInt64);
  summary.subjects = members.read("subjects", foundation::listReader<Subject>(readSubject));
  summary.unavailable = members.read("unavailable", foundation::listReader<Unavailable>(readUnavailable));
  return summary;
}

Summary summaryFromJson(std::string_view text) {
  foundation::JsonDocument document = foundation::parseJson(text);
  return readSummary(document.root(), JsonPath());
}

}  // namespace quorbelui::discover::TypedSubjectEmitter

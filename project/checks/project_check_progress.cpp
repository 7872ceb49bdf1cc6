#include "project/checks/project_check_progress.hpp"

namespace quorbelui::cli {

using namespace foundation;

namespace {
constexpr JsonKeys kProgressKeys{"index", "name", "status", "total"};
}  // namespace

void writeJson(JsonWriter& out, const ProjectCheckProgress& progress) {
  out.beginObject();
  out.key("index");
  out.integer(progress.index);
  out.key("name");
  out.string(progress.name);
  out.key("status");
  out.string(progress.status);
  out.key("total");
  out.integer(progress.total);
  out.endObject();
}

ProjectCheckProgress projectCheckProgressFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kProgressKeys> members(json, path);
  ProjectCheckProgress progress;
  progress.name = members.read("name", readString);
  progress.index = members.read("index", readInt64);
  progress.total = members.read("total", readInt64);
  progress.status = members.read("status", readString);
  return progress;
}

}  // namespace quorbelui::cli

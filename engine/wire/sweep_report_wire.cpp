#include "engine/wire/sweep_report_wire.hpp"

#include <algorithm>

#include "kernel/lint/quorbel_json.hpp"

namespace quorbelui::cli {

using namespace foundation;

namespace {

constexpr JsonKeys kSweepReportWireCellKeys{"error", "findings", "status", "variant"};
constexpr JsonKeys kSweepReportWireReportKeys{"cells", "grid", "scenario"};

}  // namespace

SweepReportWire::SweepReportWire(const probe::SweepReport& report)
    : scenario(report.scenario), grid(report.markdownGrid()) {
  for (const probe::SweepCell& cell : report.cells) {
    SweepCellWire wire{cell.variant.name(), std::nullopt, {}, cell.error};
    if (cell.quorbel) {
      wire.status = std::string(Quorbel::text(cell.quorbel->status));
      wire.findings = cell.quorbel->findings;
    }
    cells.push_back(std::move(wire));
  }
}

bool SweepReportWire::isClean() const {
  return std::all_of(cells.begin(), cells.end(),
                     [](const SweepCellWire& cell) { return cell.status == Quorbel::text(Quorbel::Status::pass); });
}

void writeJson(JsonWriter& out, const SweepCellWire& cell) {
  out.beginObject();
  writeOptionalMember(out, "error", cell.error);
  out.key("findings");
  writeJsonList(out, cell.findings);
  writeOptionalMember(out, "status", cell.status);
  out.key("variant");
  out.string(cell.variant);
  out.endObject();
}

void writeJson(JsonWriter& out, const SweepReportWire& report) {
  out.beginObject();
  out.key("cells");
  writeJsonList(out, report.cells);
  out.key("grid");
  out.string(report.grid);
  out.key("scenario");
  out.string(report.scenario);
  out.endObject();
}

SweepCellWire sweepCellWireFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kSweepReportWireCellKeys> members(json, path);
  return SweepCellWire{
      members.read("variant", readString),
      members.readOptional("status", readString),
      members.read("findings",
                   listReader<Finding>([](JsonValue v, const JsonPath& p) { return findingFromJson(v, p); })),
      members.readOptional("error", readString),
  };
}

SweepReportWire sweepReportWireFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kSweepReportWireReportKeys> members(json, path);
  return SweepReportWire{
      members.read("scenario", readString),
      members.read("cells", listReader<SweepCellWire>(
                                [](JsonValue v, const JsonPath& p) { return sweepCellWireFromJson(v, p); })),
      members.read("grid", readString),
  };
}

}  // namespace quorbelui::cli

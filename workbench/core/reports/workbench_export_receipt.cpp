#include "workbench/core/reports/workbench_export_receipt.hpp"

#include <array>

#include "platform/foundation/unicode.hpp"

namespace quorbelui::workbench {

namespace {

struct ExportRow {
  std::array<std::string_view, 3> words;
  ExportFormat format;
};

constexpr std::array<ExportRow, 3> kExportRows{{
    {{"sarif", "", ""}, {cli::CheckReportFormat::sarif, "quorbelui-latest.sarif", "sarif"}},
    {{"markdown", "md", ""}, {cli::CheckReportFormat::markdown, "quorbelui-latest.md", "markdown"}},
    {{"agent-brief", "agent_brief", "brief"},
     {cli::CheckReportFormat::agentBrief, "quorbelui-repair-brief.md", "agent-brief"}},
}};

constexpr foundation::JsonKeys kReceiptKeys{"format", "path", "byteCount", "copiedToClipboard"};

}  // namespace

std::optional<ExportFormat> exportFormat(std::string_view word) {
  const std::string normal = foundation::toLowerCase(foundation::trimWhitespace(word));
  for (const ExportRow& row : kExportRows)
    for (std::string_view accepted : row.words)
      if (!accepted.empty() && accepted == normal) return row.format;
  return std::nullopt;
}

void writeJson(foundation::JsonWriter& out, const WorkbenchExportReceipt& receipt) {
  out.beginObject();
  out.key("byteCount");
  out.integer(receipt.byteCount);
  out.key("copiedToClipboard");
  out.boolean(receipt.copiedToClipboard);
  out.key("format");
  out.string(receipt.format);
  out.key("path");
  out.string(receipt.path);
  out.endObject();
}

WorkbenchExportReceipt workbenchExportReceiptFromJson(foundation::JsonValue json, const foundation::JsonPath& path) {
  foundation::JsonMembers<kReceiptKeys> m(json, path);
  return {m.read("format", foundation::readString), m.read("path", foundation::readString),
          m.read("byteCount", foundation::readInt64), m.read("copiedToClipboard", foundation::readBool)};
}

}  // namespace quorbelui::workbench

#pragma once
// The answer to a successful report export: the format's canonical word, the
// written file, its size in bytes and whether the text reached the clipboard.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "project/reports/check_report_format.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::workbench {

class WorkbenchExportReceipt {
 public:
  std::string format;
  std::string path;
  std::int64_t byteCount = 0;
  bool copiedToClipboard = false;
  bool operator==(const WorkbenchExportReceipt&) const = default;
};

// One row of the export table: the report format, its file and its word.
struct ExportFormat {
  cli::CheckReportFormat format;
  std::string_view fileName;
  std::string_view word;
};

// The row of a format word, matched trimmed and lower-cased; none for a word
// outside the table.
std::optional<ExportFormat> exportFormat(std::string_view word);

void writeJson(foundation::JsonWriter& out, const WorkbenchExportReceipt& receipt);
WorkbenchExportReceipt workbenchExportReceiptFromJson(foundation::JsonValue json,
                                                      const foundation::JsonPath& path = {});

}  // namespace quorbelui::workbench

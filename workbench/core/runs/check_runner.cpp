#include "workbench/core/runs/check_runner.hpp"

namespace quorbelui::workbench {

void writeProgressMessage(foundation::JsonWriter& out, const CheckRunProgress& progress) {
  out.beginObject();
  out.key("index");
  out.integer(progress.index);
  out.key("name");
  out.string(progress.name);
  out.key("status");
  out.string(progress.status);
  out.key("total");
  out.integer(progress.total);
  out.key("type");
  out.string("progress");
  out.endObject();
}

}  // namespace quorbelui::workbench

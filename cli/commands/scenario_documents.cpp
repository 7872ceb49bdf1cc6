#include "cli/commands/scenario_documents.hpp"

#include "kernel/lint/quorbel_json.hpp"

namespace quorbelui::cli {

using foundation::JsonWriter;

void writeJson(JsonWriter& out, const NameListDocument& document) { out.strings(document.names); }

void writeJson(JsonWriter& out, const ProbeVerbsDocument& document) {
  out.beginObject();
  for (const auto& [probe, verbs] : document.probes) {
    out.key(probe);
    out.strings(verbs);
  }
  out.endObject();
}

void writeJson(JsonWriter& out, const FindingListDocument& document) {
  foundation::writeJsonList(out, document.findings);
}

void writeJson(JsonWriter& out, const BaselineOutcomeDocument& document) {
  out.beginObject();
  out.key("outcome");
  out.string(document.outcome);
  out.key("scenario");
  out.string(document.scenario);
  out.endObject();
}

}  // namespace quorbelui::cli

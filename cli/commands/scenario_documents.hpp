#pragma once
// The small JSON documents of the scenario and baseline commands.

#include <map>
#include <string>
#include <vector>

#include "kernel/lint/quorbel.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::cli {

// A JSON array of texts.
struct NameListDocument {
  const std::vector<std::string>& names;
};

// Probe id -> the verbs it accepts.
struct ProbeVerbsDocument {
  const std::map<std::string, std::vector<std::string>>& probes;
};

// A JSON array of findings.
struct FindingListDocument {
  const std::vector<Finding>& findings;
};

// {"outcome": "created" | "replaced", "scenario": name}
struct BaselineOutcomeDocument {
  std::string scenario;
  std::string outcome;
};

void writeJson(foundation::JsonWriter& out, const NameListDocument& document);
void writeJson(foundation::JsonWriter& out, const ProbeVerbsDocument& document);
void writeJson(foundation::JsonWriter& out, const FindingListDocument& document);
void writeJson(foundation::JsonWriter& out, const BaselineOutcomeDocument& document);

}  // namespace quorbelui::cli

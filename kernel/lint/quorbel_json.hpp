#pragma once
// JSON forms of the quorbel and the finding.

#include <string>

#include "kernel/delta/tree_delta_json.hpp"
#include "kernel/lint/quorbel.hpp"

namespace quorbelui {

void writeJson(JsonWriter& out, const Finding& finding);
void writeJson(JsonWriter& out, const Quorbel::Timing& timing);
void writeJson(JsonWriter& out, const Quorbel& quorbel);

Finding findingFromJson(JsonValue json, const JsonPath& path = {});
Quorbel::Timing timingFromJson(JsonValue json, const JsonPath& path = {});
// Checks, in order, schema compatibility, the timestamp form and that the status agrees with the findings.
Quorbel quorbelFromJson(JsonValue json, const JsonPath& path = {});

Quorbel readQuorbel(foundation::JsonText text);
std::string writeQuorbel(const Quorbel& quorbel, foundation::JsonStyle style = foundation::JsonStyle::compact);

}  // namespace quorbelui

#pragma once
// JSON forms of the quorbel and the finding.

#include <string>
#include <string_view>

#include "kernel/lint/quorbel.hpp"
#include "kernel/delta/tree_delta_json.hpp"

namespace quorbelui {

Json toJson(const Finding& finding);
Json toJson(const Quorbel::Timing& timing);
Json toJson(const Quorbel& quorbel);

Finding findingFromJson(const Json& json, const JsonPath& path = {});
Quorbel::Timing timingFromJson(const Json& json, const JsonPath& path = {});
// Checks, in order, schema compatibility, the timestamp form and that the status agrees with the findings.
Quorbel quorbelFromJson(const Json& json, const JsonPath& path = {});

Quorbel readQuorbel(std::string_view text);
std::string writeQuorbel(const Quorbel& quorbel, foundation::JsonStyle style = foundation::JsonStyle::compact);

}  // namespace quorbelui

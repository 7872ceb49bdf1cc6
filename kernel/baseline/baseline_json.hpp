#pragma once
// JSON form of the baseline record: the whole content of a baseline file.

#include <string>

#include "kernel/baseline/baseline.hpp"
#include "kernel/tree/semantic_node_json.hpp"

namespace quorbelui {

void writeJson(JsonWriter& out, const Baseline& baseline);
// The tree is snapped to the grid after it has been read.
Baseline baselineFromJson(JsonValue json, const JsonPath& path = {});

Baseline readBaseline(foundation::JsonText text);
// Pretty-printed, keys sorted at every level, slashes unescaped.
std::string writeBaseline(const Baseline& baseline);

}  // namespace quorbelui

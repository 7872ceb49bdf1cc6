#pragma once
// Compiles shorthand actions ("verify", "diff", "open:<target>",
// "<verb>:<node>[=<text>]") into a flow, and names the file a
// project keeps a flow in. Failures are ValidationErrors with the message alone.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flows/spec/flow_spec.hpp"

namespace quorbelui::cli::FlowRecorder {

// One shorthand action as a step. The act form splits at the first ":" and
// then at the first "=" outside a "[...]" group, so that a selector such as
// input[name=q] stays whole.
FlowStep parseAction(std::string_view action);

// The name stripped; an opening step on the URL (else the scenario) when
// non-empty; the parsed actions; a closing verify (with the expected text)
// and diff as the last action needs. A flow the URL opens names no scenario.
// The result has read back through FlowSpec::decode.
FlowSpec buildSpec(std::string_view name, const std::optional<std::string>& scenario,
                   const std::optional<std::string>& url, const std::vector<std::string>& actions,
                   const std::optional<std::string>& expectText);

// "<projectRoot>/.quorbelui/flows/<slug>.json": the name stripped and
// lower-cased, every run outside [a-z0-9._-] made one "-", outer "-"
// removed, "recorded-flow" when nothing remains.
std::filesystem::path defaultOutputPath(std::string_view name, const std::filesystem::path& projectRoot);

}  // namespace quorbelui::cli::FlowRecorder

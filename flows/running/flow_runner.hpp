#pragma once
// Runs a flow from its first step to its last into a trace. While the run
// has a current scenario a step works on it, else on a web page in the run's
// own browser session; a step that cannot be carried out becomes an
// unavailable result and the next one runs. Never throws.

#include <optional>
#include <string>

#include "flows/running/flow_scenarios.hpp"
#include "flows/spec/flow_spec.hpp"
#include "flows/spec/flow_trace.hpp"
#include "front_ends/web/web_session_port.hpp"
#include "probe/scenario/probe_action.hpp"

namespace quorbelui::cli {

class CommandEnvironment;

namespace FlowRunner {

inline constexpr int pageWidth = 1280;
inline constexpr int pageHeight = 800;

// The probe action of a scenario act: the verb lower-cased ("tap", "click",
// "press", "toggle", "type", "settext"); any other throws ValidationError
// "unsupported flow act verb '<verb as written>'".
probe::ProbeAction probeAction(const std::string& node, const std::string& verb,
                               const std::optional<std::string>& text);

// Text that parses as a URL with a scheme and carries no user information.
bool isOpenableURL(const std::string& text);

// The run over the given targets; a page the run opened is closed after the
// trace is built, outside its total.
FlowTrace run(const FlowSpec& spec, FlowScenarios& scenarios, WebSessionPort& web, const std::string& webProfile);

// The run over the engine and a session manager of its own, whose profiles
// live in a private temporary folder removed after the close.
FlowTrace run(const FlowSpec& spec, const QuorbelEngine& engine, const std::string& webProfile);
// The same over the environment's engine; nothing else of it is used.
FlowTrace run(const FlowSpec& spec, const CommandEnvironment& environment, const std::string& webProfile);

}  // namespace FlowRunner

}  // namespace quorbelui::cli

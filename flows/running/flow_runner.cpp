#include "flows/running/flow_runner.hpp"

#include <chrono>
#include <exception>

#include "flows/running/flow_web_sessions.hpp"
#include "front_ends/web/web_request_action.hpp"
#include "kernel/delta/tree_diff.hpp"
#include "platform/foundation/parsed_url.hpp"
#include "platform/foundation/unicode.hpp"
#include "runtime/environment/command_environment.hpp"
#include "runtime/output/validation_error.hpp"
#include "web/session/web_selector_target.hpp"

namespace quorbelui::cli::FlowRunner {
namespace {

namespace flow_runner_texts {
constexpr std::string_view kUnsupportedVerb = "unsupported flow act verb '";
constexpr std::string_view kActNeedsNode = "act step requires 'node'";
constexpr std::string_view kOpenNeedsURL = "open step requires a valid URL";
constexpr std::string_view kActNeedsSession = "act step requires an open web session";
constexpr std::string_view kVerifyNeedsSession = "verify step requires an open web session or url";
constexpr std::string_view kDiffNeedsSession = "diff step requires an open web session";
constexpr std::string_view kStepUnavailable = "step unavailable: ";
constexpr std::string_view kUnknownError = "unknown error";
constexpr std::string_view kDefaultScenarioVerb = "tap";
constexpr std::string_view kDefaultWebVerb = "click";
}  // namespace flow_runner_texts

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A step's outcome before its timing is added.
struct Outcome {
  FlowStatus status = FlowStatus::pass;
  std::string summary;
  std::optional<CompactDelta> delta;
  std::optional<Quorbel> quorbel;
};

Outcome unavailable(std::string_view reason) { return {FlowStatus::unavailable, std::string(reason), {}, {}}; }

FlowStatus judged(const Quorbel& quorbel) {
  return quorbel.status == Quorbel::Status::fail ? FlowStatus::fail : FlowStatus::pass;
}

std::string counts(const CompactDelta& delta) {
  return "+" + std::to_string(delta.added.size()) + "/-" + std::to_string(delta.removed.size()) + "/~" +
         std::to_string(delta.changed.size());
}

class Run {
 public:
  Run(const FlowSpec& spec, FlowScenarios& scenarios, WebSessionPort& web, const std::string& profile)
      : spec_(spec), scenarios_(scenarios), web_(web), profile_(profile), current_(spec.scenario) {}

  bool sessionOpened() const { return sessionOpened_; }

  Outcome step(const FlowStep& step) {
    if (step.scenario) current_ = step.scenario;
    try {
      return current_ ? scenarioStep(step, *current_) : webStep(step);
    } catch (const std::exception& error) {
      return unavailable(std::string(flow_runner_texts::kStepUnavailable) + error.what());
    } catch (...) {
      return unavailable(std::string(flow_runner_texts::kStepUnavailable) +
                         std::string(flow_runner_texts::kUnknownError));
    }
  }

 private:
  Outcome scenarioStep(const FlowStep& step, const std::string& scenario) {
    switch (step.action) {
      case FlowAction::open: {
        lastTree_ = scenarios_.open(scenario);
        return {FlowStatus::pass,
                "rendered scenario '" + scenario + "' (" + std::to_string(lastTree_->flattened().size()) + " nodes)",
                {},
                {}};
      }
      case FlowAction::act: {
        if (!step.node || step.node->empty()) return unavailable(flow_runner_texts::kActNeedsNode);
        const std::string verb = step.verb.value_or(std::string(flow_runner_texts::kDefaultScenarioVerb));
        probe::StepResult result = scenarios_.act(scenario, probeAction(*step.node, verb, step.text));
        if (result.after) lastTree_ = result.after;
        return {judged(result.quorbel), "acted '" + verb + "' on '" + *step.node + "'", CompactDelta(result.delta),
                std::move(result.quorbel)};
      }
      case FlowAction::verify: {
        QuorbelEngine::Hosted::Judged verdict = scenarios_.verify(scenario);
        // A tree that never settled is the render failure a second rendering reports.
        if (!verdict.tree) verdict.tree = scenarios_.tree(scenario);
        lastTree_ = std::move(verdict.tree);
        const std::size_t findings = verdict.quorbel.findings.size();
        return {judged(verdict.quorbel),
                "verified '" + scenario + "' (" + std::to_string(findings) + " findings)",
                {},
                std::move(verdict.quorbel)};
      }
      case FlowAction::diff: {
        CompactDelta delta = diffAgainstLast(scenarios_.tree(scenario));
        return {FlowStatus::pass, "diffed " + counts(delta) + " nodes", std::move(delta), {}};
      }
    }
    return unavailable(flow_runner_texts::kUnknownError);
  }

  Outcome webStep(const FlowStep& step) {
    switch (step.action) {
      case FlowAction::open: {
        const std::string url = step.url ? *step.url : spec_.url.value_or("");
        if (!isOpenableURL(url)) return unavailable(flow_runner_texts::kOpenNeedsURL);
        web_.open(profile_, url, pageWidth, pageHeight);
        sessionOpened_ = true;
        lastTree_ = web_.render(profile_);
        return {FlowStatus::pass, "opened '" + url + "'", {}, {}};
      }
      case FlowAction::act: {
        if (!sessionOpened_) return unavailable(flow_runner_texts::kActNeedsSession);
        const std::string verb = step.verb.value_or(std::string(flow_runner_texts::kDefaultWebVerb));
        WebRequest request{.profile = profile_};
        request.action = verb;
        request.node = step.node;
        request.text = step.text;
        request.expectText = step.expectText;
        webAction(request);
        // The node may be any form the recorder writes (an element id, a test
        // id, a tag name): the page's node it names now is acted on.
        if (request.node) request.node = targetNode(*request.node);
        Quorbel quorbel = web_.act(profile_, webAction(request), step.expectText);
        std::optional<CompactDelta> delta;
        if (quorbel.delta) delta = CompactDelta(*quorbel.delta);
        return {judged(quorbel), "web act '" + verb + "'", std::move(delta), std::move(quorbel)};
      }
      case FlowAction::verify: {
        if (!sessionOpened_) {
          const std::optional<std::string> url = step.url ? step.url : spec_.url;
          if (!url || !isOpenableURL(*url)) return unavailable(flow_runner_texts::kVerifyNeedsSession);
          web_.open(profile_, *url, pageWidth, pageHeight);
          sessionOpened_ = true;
        }
        Quorbel quorbel = web_.verify(profile_, step.expectText);
        const std::size_t findings = quorbel.findings.size();
        return {judged(quorbel), "web verify (" + std::to_string(findings) + " findings)", {}, std::move(quorbel)};
      }
      case FlowAction::diff: {
        if (!sessionOpened_) return unavailable(flow_runner_texts::kDiffNeedsSession);
        CompactDelta delta = diffAgainstLast(web_.render(profile_));
        return {FlowStatus::pass, "web diff " + counts(delta), std::move(delta), {}};
      }
    }
    return unavailable(flow_runner_texts::kUnknownError);
  }

  std::string targetNode(const std::string& selector) {
    const SemanticNode node = web::resolveSelectorTarget(selector, web_.render(profile_), true);
    return node.id.empty() ? node.structuralPath : node.id;
  }

  // The change from the last tree (the new tree itself when there is none),
  // which the new tree then replaces.
  CompactDelta diffAgainstLast(SemanticNode tree) {
    const SemanticNode& base = lastTree_ ? *lastTree_ : tree;
    CompactDelta delta(TreeDiff::compute(base, tree));
    lastTree_ = std::move(tree);
    return delta;
  }

  const FlowSpec& spec_;
  FlowScenarios& scenarios_;
  WebSessionPort& web_;
  const std::string& profile_;
  std::optional<std::string> current_;
  std::optional<SemanticNode> lastTree_;
  bool sessionOpened_ = false;
};

}  // namespace

bool isOpenableURL(const std::string& text) {
  foundation::ParsedUrl parsed(text);
  return parsed.isValid() && !foundation::ParsedUrl::component(parsed.uri().scheme).empty() &&
         parsed.uri().userInfo.first == nullptr;
}

probe::ProbeAction probeAction(const std::string& node, const std::string& verb,
                               const std::optional<std::string>& text) {
  const std::string lowered = foundation::toLowerCase(verb);
  if (lowered == "tap" || lowered == "click" || lowered == "press") return probe::ProbeAction::tap(node);
  if (lowered == "toggle") return probe::ProbeAction::toggle(node);
  if (lowered == "type" || lowered == "settext") return probe::ProbeAction::setText(node, text.value_or(""));
  throw ValidationError::invalidValue(std::string(flow_runner_texts::kUnsupportedVerb) + verb + "'");
}

FlowTrace run(const FlowSpec& spec, FlowScenarios& scenarios, WebSessionPort& web, const std::string& webProfile) {
  const Clock::time_point runStart = Clock::now();
  Run state(spec, scenarios, web, webProfile);
  FlowTrace trace{spec.name, FlowStatus::pass, 0, {}, {}};
  for (std::size_t index = 0; index < spec.steps.size(); ++index) {
    const Clock::time_point stepStart = Clock::now();
    Outcome outcome = state.step(spec.steps[index]);
    FlowStepResult result{static_cast<int>(index),      spec.steps[index].action,   outcome.status,
                          millisecondsSince(stepStart), std::move(outcome.summary), std::move(outcome.delta),
                          std::move(outcome.quorbel)};
    if (std::optional<std::string> line = FlowTrace::diffLine(result))
      trace.structuralDiffSummary.push_back(std::move(*line));
    trace.steps.push_back(std::move(result));
  }
  trace.totalDurationMs = millisecondsSince(runStart);
  trace.status = FlowTrace::derivedStatus(trace.steps);
  if (state.sessionOpened()) {
    try {
      web.close(webProfile);
    } catch (...) {
      // A page that will not close is no part of the trace.
    }
  }
  return trace;
}

FlowTrace run(const FlowSpec& spec, const QuorbelEngine& engine, const std::string& webProfile) {
  EngineFlowScenarios scenarios(engine);
  FlowWebSessions web("quorbelui-flow-");
  return run(spec, scenarios, web.port(), webProfile);
}

FlowTrace run(const FlowSpec& spec, const CommandEnvironment& environment, const std::string& webProfile) {
  return run(spec, environment.engine(), webProfile);
}

}  // namespace quorbelui::cli::FlowRunner

#include "probe/host/oracle_host.hpp"

#include "platform/ui/ui.hpp"
#include "probe/host/host_size.hpp"
#include "probe/host/pinned_environment.hpp"
#include "probe/modifiers/quorbel_root.hpp"
#include "probe/recorder/probe_recorder.hpp"

namespace quorbelui::probe {
namespace {

namespace ui = platform::ui;

const std::shared_ptr<ui::FontLibrary>& processFonts() {
  static const auto fonts = std::make_shared<ui::FontLibrary>();
  return fonts;
}

// The scenario's body, built again whenever the state announces a change.
ui::View scenarioRoot(const std::shared_ptr<const QuorbelScenario>& scenario,
                      const std::shared_ptr<ScenarioState>& state) {
  return ui::DynamicView([scenario, state](ui::ViewContext& context) {
    context.observe(*state);
    return scenario->body(*state);
  });
}

ui::View makeRootView(const ui::View& content, const std::shared_ptr<QuorbelTreeSink>& sink,
                      const std::shared_ptr<QuorbelClock>& clock, const std::shared_ptr<ScenarioState>& state,
                      const std::shared_ptr<SettlePolicy>& policy, const std::optional<Variant>& variant) {
  return content
      .transaction([policy](ui::Transaction& transaction) {
        if (*policy == SettlePolicy::skipAnimations && transaction.disablesAnimations) transaction.animation.reset();
      })
      .modifier(quorbelRoot(sink))
      .modifier(quorbelPinnedEnvironment(variant))
      .environment(quorbelClock, clock)
      .environment(quorbelScenarioState, state);
}

}  // namespace

OracleHost::OracleHost(std::shared_ptr<const QuorbelScenario> scenario, std::optional<Size> viewport, double deadline,
                       SettlePolicy settlePolicy, std::shared_ptr<QuorbelClock> clock, std::optional<Variant> variant,
                       foundation::MainLoop& loop)
    : scenarioName_(scenario->name()),
      deadline_(deadline),
      clock_(std::move(clock)),
      state_(ScenarioState::create()),
      variant_(variant.value_or(Variant::baseline())),
      animationPolicy_(std::make_shared<SettlePolicy>(settlePolicy)),
      loop_(&loop),
      frameClock_(std::make_shared<ui::ManualFrameClock>()) {
  const ui::HostingOptions options{processFonts(), frameClock_};
  Size requested;
  if (viewport) {
    requested = *viewport;
  } else {
    const auto scratchState = ScenarioState::create();
    const auto scratchSink = std::make_shared<QuorbelTreeSink>(std::make_shared<ProbeRecorder>());
    {
      ui::HostingView measuring(makeRootView(scenarioRoot(scenario, scratchState), scratchSink, clock_, scratchState,
                                             animationPolicy_, variant),
                                options);
      const ui::Size fitting = measuring.fittingSize();
      requested = {fitting.width, fitting.height};
    }
    scratchState->retireSites();
  }
  const HostSize rule = HostSize::fromRequested(requested);
  hostSize_ = rule.size;
  wasClamped_ = rule.wasClamped;
  sink_ = std::make_shared<QuorbelTreeSink>(std::make_shared<ProbeRecorder>());
  const ui::View content = scenarioRoot(scenario, state_).frame(hostSize_.width, hostSize_.height);
  hostingView_ = std::make_unique<ui::HostingView>(
      makeRootView(content, sink_, clock_, state_, animationPolicy_, variant), options);
  target_.loop = loop_;
  target_.layoutPass = [view = hostingView_.get()] {
    view->setNeedsLayout();
    view->layoutSubtreeIfNeeded();
  };
  target_.slice = [loop = loop_, frames = frameClock_](foundation::LoopDuration duration) {
    loop->runFor(duration);
    frames->advance(std::chrono::duration<double>(duration).count());
  };
  hostingView_->setFrame({0, 0, hostSize_.width, hostSize_.height});
  hostingView_->layoutSubtreeIfNeeded();
}

ui::ImageRenderer OracleHost::makeImageRenderer() const {
  return ui::ImageRenderer(hostingView_->rootView().frame(hostSize_.width, hostSize_.height),
                           ui::HostingOptions{processFonts(), frameClock_});
}

OracleHost::~OracleHost() {
  state_->retireSites();
  hostingView_->setRootView(ui::EmptyView());
  hostingView_->layoutSubtreeIfNeeded();
}

}  // namespace quorbelui::probe

#include "platform/ui/hosting_view.hpp"

#include <cmath>
#include <type_traits>
#include <variant>

#include "platform/ui/internal/accessibility_actions.hpp"
#include "platform/ui/internal/accessibility_changes.hpp"
#include "platform/ui/internal/accessibility_projection.hpp"
#include "platform/ui/internal/host_core.hpp"
#include "platform/ui/internal/key_input.hpp"
#include "platform/ui/internal/pointer_input.hpp"
#include "platform/ui/internal/renderer.hpp"

namespace quorbelui::platform::ui {

HostingView::HostingView(View rootView, HostingOptions options) {
  auto fonts = options.fonts ? options.fonts : std::make_shared<FontLibrary>();
  auto clock =
      options.frameClock ? options.frameClock : std::shared_ptr<FrameClock>(std::make_shared<SteadyFrameClock>());
  core_ = std::make_shared<HostCore>(std::move(fonts), std::move(clock));
  core_->rootView = std::move(rootView);
}

HostingView::~HostingView() = default;

void HostingView::setRootView(View rootView) {
  core_->rootView = std::move(rootView);
  core_->rootNeedsRebuild = true;
}

const View& HostingView::rootView() const { return core_->rootView; }

void HostingView::setFrame(const Rect& frame) {
  if (frame.size() != frame_.size()) core_->needsLayout = true;
  frame_ = frame;
  core_->bounds = bounds();
}

void HostingView::setNeedsLayout() { core_->needsLayout = true; }

bool HostingView::hasPendingUpdates() const { return core_->hasPendingUpdates(); }

void HostingView::layoutSubtreeIfNeeded() { core_->update(); }

Size HostingView::fittingSize() { return sizeThatFits(ProposedSize::unspecified()); }

Size HostingView::sizeThatFits(const ProposedSize& proposal) {
  core_->update();
  return core_->root ? core_->root->sizeThatFits(proposal) : Size{};
}

void HostingView::withTransaction(const Transaction& transaction, const std::function<void()>& body) {
  // Puts the previous transaction back when the body ends, also when it throws.
  struct Restore {
    Transaction& current;
    const Transaction saved;
    ~Restore() { current = saved; }
  } restore{core_->currentTransaction, core_->currentTransaction};
  core_->currentTransaction = transaction;
  body();
}

bool HostingView::tap(Point point) {
  core_->update();
  const Element* target = core_->root ? hitTest(*core_->root, point, core_->now()) : nullptr;
  if (target == nullptr || !target->environment[Env::isEnabled]) return false;
  const auto action = target->action;
  action();
  return true;
}

bool HostingView::handle(const InputEvent& event) {
  core_->update();
  const bool taken = std::visit(
      [this](const auto& input) {
        if constexpr (std::is_same_v<std::decay_t<decltype(input)>, MouseEvent>) {
          return handleMouse(*core_, input);
        } else {
          return handleKey(*core_, input);
        }
      },
      event);
  core_->update();
  return taken;
}

void HostingView::setContextMenuHandler(std::function<void(const std::vector<ContextMenuItem>&, Point)> handler) {
  core_->interaction.showMenu = std::move(handler);
}

AccessibilityElement HostingView::accessibilityTree() {
  core_->update();
  return projectAccessibilityTree(*core_);
}

AccessibilityResult HostingView::performAccessibilityAction(AccessibilityId element, const std::string& action) {
  core_->update();
  const AccessibilityResult result = actOnElement(*core_, element, action);
  core_->update();
  return result;
}

AccessibilityResult HostingView::setAccessibilityValue(AccessibilityId element, const AccessibilityValue& value) {
  core_->update();
  const AccessibilityResult result = writeElementValue(*core_, element, value);
  core_->update();
  return result;
}

AccessibilityResult HostingView::setAccessibilityFocus(AccessibilityId element) {
  core_->update();
  const AccessibilityResult result = writeElementFocus(*core_, element);
  core_->update();
  return result;
}

std::optional<AccessibilityId> HostingView::accessibilityElementAt(Point point) {
  core_->update();
  return elementAtPoint(*core_, point);
}

std::optional<AccessibilityId> HostingView::focusedAccessibilityElement() const { return core_->interaction.focused; }

void HostingView::setAccessibilityNotificationHandler(std::function<void(const AccessibilityNotification&)> handler) {
  core_->update();
  core_->interaction.notify = std::move(handler);
  reportAccessibilityChanges(*core_, false);
}

bool HostingView::hasRunningAnimations() const { return core_->hasRunningAnimations(); }

RgbaRaster HostingView::draw(double scale) {
  core_->update();
  const int width = static_cast<int>(std::lround(frame_.width * scale));
  const int height = static_cast<int>(std::lround(frame_.height * scale));
  return renderElements(core_->root.get(), width, height, scale, *core_->fonts, core_->now());
}

TextMeasurer& HostingView::textMeasurer() { return core_->measurer; }
FontLibrary& HostingView::fonts() { return *core_->fonts; }
FrameClock& HostingView::frameClock() { return *core_->clock; }

ImageRenderer::ImageRenderer(View content, HostingOptions options)
    : content_(std::move(content)), options_(std::move(options)) {}

std::optional<RgbaRaster> ImageRenderer::render() {
  HostingView host(content_, options_);
  host.core_->runsPreferenceHandlers = false;
  const Size size = host.sizeThatFits(proposedSize);
  if (!(size.width > 0 && size.height > 0 && std::isfinite(size.width) && std::isfinite(size.height)))
    return std::nullopt;
  host.setFrame({{0, 0}, size});
  host.layoutSubtreeIfNeeded();
  return host.draw(scale);
}

}  // namespace quorbelui::platform::ui

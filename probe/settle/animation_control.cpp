#include "probe/settle/animation_control.hpp"

#include "probe/settle/layout_settle.hpp"

namespace quorbelui::probe {

int AnimationControl::apply(SettlePolicy policy, platform::ui::HostingView& view, const SettleTarget& target,
                            const std::function<void()>& body) {
  if (policy == SettlePolicy::skipAnimations) {
    platform::ui::Transaction transaction;
    transaction.disablesAnimations = true;
    view.withTransaction(transaction, body);
    return 0;
  }
  view.withTransaction(platform::ui::Transaction{}, body);
  target.layoutPass();
  for (int i = 0; i < displayLinkPumpIterations; ++i) target.slice(LayoutSettle::pumpInterval);
  return 1;
}

}  // namespace quorbelui::probe

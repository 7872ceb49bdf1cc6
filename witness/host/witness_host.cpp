#include "witness/host/witness_host.hpp"

#include <cstdlib>

#include "platform/accessibility/shell/host_lifeline.hpp"

namespace quorbelui::witness {

namespace accessibility = platform::accessibility;

WitnessHost::WitnessHost(const platform::ui::View& content, platform::ui::Size size, std::vector<std::string> arguments,
                         foundation::MainLoop& loop)
    : application_(std::make_unique<accessibility::Application>(
          accessibility::ApplicationOptions{applicationName, applicationId}, std::move(arguments), loop)) {
  accessibility::WindowOptions options;
  options.title = title;
  options.contentSize = size;
  window_ =
      &application_->addWindow(options, content.frame(size.width, size.height, platform::ui::Alignment::center()));
}

void WitnessHost::run(double lifetime) {
  application_->setActivationPolicy(accessibility::ActivationPolicy::accessory);
  window_->setAlpha(0);
  application_->orderFront(*window_);
  accessibility::HostLifeline::arm(lifetime);
  application_->run();
  std::exit(0);
}

}  // namespace quorbelui::witness

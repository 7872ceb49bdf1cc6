#include "platform/foundation/shared_text.hpp"

#include <utility>

namespace quorbelui::foundation {

SharedText::SharedText(std::string text) {
  if (text.empty()) return;
  owned_ = std::make_shared<const std::string>(std::move(text));
  view_ = *owned_;
}

}  // namespace quorbelui::foundation

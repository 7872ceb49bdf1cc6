#pragma once
// Marks a view as an observed element: its layout is recorded, it reports one
// record (id, role, frame in the root's space, text, attributes) and, with an
// action, hands an action site to the scenario state. An id that no probe may
// carry (empty, or "@" first) leaves the view unprobed and reports the
// violation instead, so a long-lived runner goes on and can say why. The id
// is taken in NFC, as the tree, the recorder, the mask and the state know it.
//
//   Text("Save").modifier(quorbelProbe("save", Role::Kind::button, "Save"))

#include <optional>
#include <string>

#include "kernel/tree/semantic_node.hpp"
#include "platform/foundation/unicode.hpp"
#include "platform/ui/view.hpp"
#include "probe/scenario/probe_site_action.hpp"

namespace quorbelui::probe {

// The name of the coordinate space that the root introduces and probes measure in.
inline constexpr const char* quorbelRootCoordinateSpace = "quorbel-root";

class ProbeModifier : public platform::ui::ViewModifier {
 public:
  ProbeModifier(std::string id, Role role, std::optional<std::string> text, Attributes attributes,
                std::optional<ProbeSiteAction> action)
      : id_(foundation::toNFC(id)),
        role_(std::move(role)),
        text_(std::move(text)),
        attributes_(std::move(attributes)),
        action_(std::move(action)) {}
  platform::ui::View body(const platform::ui::View& content) const override;

 private:
  std::string id_;
  Role role_;
  std::optional<std::string> text_;
  Attributes attributes_;
  std::optional<ProbeSiteAction> action_;
};

inline ProbeModifier quorbelProbe(std::string id, Role role, std::optional<std::string> text = std::nullopt,
                                  Attributes attributes = {}) {
  return ProbeModifier(std::move(id), std::move(role), std::move(text), std::move(attributes), std::nullopt);
}

inline ProbeModifier quorbelProbe(std::string id, Role role, std::optional<std::string> text, Attributes attributes,
                                  ProbeSiteAction action) {
  return ProbeModifier(std::move(id), std::move(role), std::move(text), std::move(attributes), std::move(action));
}

}  // namespace quorbelui::probe

#pragma once
// What kind of view a type of the census is.

#include <optional>
#include <string_view>

namespace quorbelui::discover::TypedCensus {

enum class Kind { swiftUIView, appKitView, appKitViewController };

// "swiftui-view", "appkit-view" or "appkit-view-controller".
std::string_view kindName(Kind kind);
// The kind of a name, matched exactly; none for any other text.
std::optional<Kind> kindNamed(std::string_view name);

}  // namespace quorbelui::discover::TypedCensus

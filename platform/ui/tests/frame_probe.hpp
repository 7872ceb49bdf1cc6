#pragma once
// Test helpers: report the frames of marked views in the space "root" the way
// scenario probes do (a geometry reader behind the view and a preference).

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/hosting_view.hpp"
#include "platform/ui/view.hpp"

namespace quorbelui::platform::ui::testing {

using FrameList = std::vector<std::pair<std::string, Rect>>;

inline const PreferenceKey<FrameList> framesKey{
    FrameList{}, [](FrameList& value, const FrameList& next) { value.insert(value.end(), next.begin(), next.end()); }};

inline View marked(const View& view, const std::string& id) {
  return view.background(GeometryReader([id](const GeometryProxy& proxy) {
    return ColorView(Color::clear())
        .preference(framesKey, FrameList{{id, proxy.frame(CoordinateSpace::named("root"))}});
  }));
}

// Hosts `content` in a frame of the given size, as the scenario host does,
// and keeps the latest reported frames.
class FrameHost {
 public:
  FrameHost(const View& content, Size size, HostingOptions options = {})
      : host(content.frame(size.width, size.height)
                 .coordinateSpace("root")
                 .onPreferenceChange(framesKey, std::function<void(const FrameList&)>([this](const FrameList& frames) {
                                       latest = frames;
                                       ++deliveries;
                                     })),
             std::move(options)) {
    host.setFrame({{0, 0}, size});
    host.layoutSubtreeIfNeeded();
  }

  Rect frame(const std::string& id) const {
    for (const auto& [name, rect] : latest) {
      if (name == id) return rect;
    }
    ADD_FAILURE() << "no frame reported for " << id;
    return {};
  }

  HostingView host;
  FrameList latest;
  int deliveries = 0;
};

inline Rect relative(const Rect& rect, const Rect& to) {
  return {rect.x - to.x, rect.y - to.y, rect.width, rect.height};
}

}  // namespace quorbelui::platform::ui::testing

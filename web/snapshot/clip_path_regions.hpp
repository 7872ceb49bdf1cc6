#pragma once
// The region an element's clip path lets it paint in. An element whose
// clip-path refers to a clipPath of its document paints only inside that clip
// path's shapes; the browser lays the shapes out where they stand, so the
// bounds of their boxes are the region, in the coordinates of the element's
// own box when neither the element nor the clip path moves them on their own
// (a transform of the element, units of its bounding box).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "web/snapshot/element_semantics.hpp"
#include "web/snapshot/style_interpretation.hpp"

namespace quorbelui::web {

// The id a computed clip-path value refers to (url("#dial"), url(page.html#dial)); nothing for a basic shape,
// "none" or a reference without a fragment.
std::optional<std::string> clipPathReference(std::string_view clipPath);

// Per node: the bounds of the boxes its clip path's shapes are laid out in, when it has such a clip path whose
// region lies in its own coordinates; none otherwise. Tags are in lower case, as the capture reads them.
std::vector<std::optional<Rect>> clipPathRegions(const std::vector<std::int64_t>& parents,
                                                 const std::vector<std::string>& names,
                                                 const std::vector<ElementAttributes>& attributes,
                                                 const LayoutByNode& layout);

}  // namespace quorbelui::web

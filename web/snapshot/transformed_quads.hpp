#pragma once
// Asks the browser for the real shape of transformed elements: the layout
// bounds of a DOM snapshot are the axis-aligned boxes around rotated or 3D
// content. Adds to the first document of a snapshot result, as
// "quorbelTransformedQuads", by decimal backend id: the element's content
// quad, whether its back face is hidden, and whether it sits in a 3D scene.

#include "web/devtools/cdp_value.hpp"
#include "web/snapshot/web_inline_geometry.hpp"

namespace quorbelui::web::TransformedQuads {

inline constexpr std::string_view member = "quorbelTransformedQuads";
inline constexpr std::string_view objectGroupPrefix = "quorbelui-quads-";
// Past this many transformed elements a page's further ones keep their boxes.
inline constexpr std::size_t maxElements = 200;

// The snapshot with the quads of its first document's transformed elements. An element the browser gives no single
// quad for is left out and keeps its box; so is every element of a chunk whose facing the browser cannot tell.
// Throws what the transport throws for a stopped, timed-out or closed connection.
CDPValue::Object measure(CDPValue::Object snapshot, const WebInlineGeometry::Budget& budget,
                         WebInlineGeometry::CommandSender& sender);

}  // namespace quorbelui::web::TransformedQuads

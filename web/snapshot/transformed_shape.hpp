#pragma once
// The shape attributes of a transformed element, from the quads measured for
// its document: the content quad, and whether the face is turned away.

#include <cstdint>
#include <optional>

#include "kernel/tree/node_view.hpp"
#include "kernel/tree/semantic_node.hpp"
#include "web/convex_polygon.hpp"
#include "web/devtools/cdp_value.hpp"
#include "web/snapshot/web_attribute_keys.hpp"

namespace quorbelui::web {

// Writes "web.quad0" to "web.quad7", "web.inScene", and "web.turnedAway" when the element shows no face, for the
// element's entry in the table; `offset` is its untransformed box, when it has one. An entry out of form, or a quad
// whose bounds are not the element's frame (the page moved between the snapshot and the measurement), writes
// nothing: the element keeps its box.
void writeTransformedShape(const CDPValue::Object& table, std::int64_t backendID, const Rect& frame,
                           const std::optional<Rect>& offset, Attributes& attributes);

// The quad a node carries under the prefix ("web.quad" unless told), if all eight numbers are there.
std::optional<Quad> quadAttribute(AttributesView attributes, std::string_view prefix = keys::quad);
// Writes the quad's eight numbers under the prefix followed by 0 to 7.
void setQuadAttribute(std::string_view prefix, const Quad& quad, Attributes& attributes);

}  // namespace quorbelui::web

#pragma once
// Asks the browser for the thumbs of range inputs: a slider is grabbed by its
// thumb, which lives in the input's user-agent shadow tree and may reach far
// past the input's own box (a thin track with a tall thumb). Adds to the first
// document of a snapshot result, as "quorbelSliderThumbs", by decimal backend
// id of the input: {"width": w, "height": h}, the size of the thumb's border box.

#include <cstdint>
#include <optional>

#include "kernel/tree/semantic_node.hpp"
#include "web/devtools/cdp_value.hpp"
#include "web/snapshot/web_inline_geometry.hpp"

namespace quorbelui::web::SliderThumbs {

inline constexpr std::string_view member = "quorbelSliderThumbs";
// Past this many range inputs a page's further ones are judged by their boxes.
inline constexpr std::size_t maxSliders = 50;

// The backend id of the thumb in a DOM.describeNode answer for a range input described with its shadow trees: the
// element that the track of the user-agent shadow tree holds. Nothing when the answer has no such element.
std::optional<std::int64_t> thumbOf(const CDPValue::Object& described);

// The size of the border quad's bounds in a DOM.getBoxModel answer, or nothing when it is out of form.
std::optional<Size> borderSize(const CDPValue::Object& boxModel);

// The snapshot with the thumb sizes of its first document's range inputs. An input the browser describes without
// a thumb, or refuses, is left out and judged by its box. Throws what the transport throws for a stopped,
// timed-out or closed connection.
CDPValue::Object measure(CDPValue::Object snapshot, const WebInlineGeometry::Budget& budget,
                         WebInlineGeometry::CommandSender& sender);

// Writes the thumb size the table holds for the element, if any, as "web.sliderThumbWidth"/"...Height".
void writeSliderThumb(const CDPValue::Object& table, std::int64_t backendID, Attributes& attributes);

}  // namespace quorbelui::web::SliderThumbs

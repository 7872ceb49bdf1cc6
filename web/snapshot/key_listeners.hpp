#pragma once
// Asks the browser which elements listen themselves for keys (keydown, keyup or keypress listeners of their own):
// a widget that takes focus and moves among its items by key handlers; and which listen for the gestures a page
// pans a view by (the wheel, or a press of the mouse, a pointer or a finger); and which listen for focus (focus, blur,
// focusin, focusout), which makes a part of a drawing a tab stop. Adds to each document of a snapshot result, as
// "quorbelKeyListeners", "quorbelPanListeners" and "quorbelFocusListeners", the backend ids of its nodes that have
// such a listener. The document's own listeners are the document's, not an element's: a page-wide shortcut or arrow
// handler makes no element a widget, and a page-wide wheel handler pans no box.

#include <cstdint>
#include <string_view>
#include <vector>

#include "web/devtools/cdp_value.hpp"
#include "web/snapshot/web_inline_geometry.hpp"

namespace quorbelui::web::KeyListeners {

inline constexpr std::string_view member = "quorbelKeyListeners";
inline constexpr std::string_view panMember = "quorbelPanListeners";
inline constexpr std::string_view focusMember = "quorbelFocusListeners";

// The backend ids of the nodes a DOMDebugger.getEventListeners answer lists with a key listener, ascending and each
// once. Listeners without a node, or of other events, are left out.
std::vector<std::int64_t> keyListenerNodes(const CDPValue::Object& answer);
// The same for listeners of the wheel (wheel, mousewheel) and of a press (mousedown, pointerdown, touchstart). A
// click is none of them: it comes after the press and the release, and pans nothing.
std::vector<std::int64_t> panListenerNodes(const CDPValue::Object& answer);
// The same for listeners of focus: focus, blur, focusin and focusout.
std::vector<std::int64_t> focusListenerNodes(const CDPValue::Object& answer);

// The snapshot with the key and pan listeners of the first document's subtree (its shadow trees and the documents of
// its frames in the same process included) written into each document it holds them for. A refused request leaves the
// snapshot as it was. Throws what the transport throws for a stopped, timed-out or closed connection.
CDPValue::Object measure(CDPValue::Object snapshot, const WebInlineGeometry::Budget& budget,
                         WebInlineGeometry::CommandSender& sender);

}  // namespace quorbelui::web::KeyListeners

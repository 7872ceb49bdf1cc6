#pragma once
// The "visualize" request method: a scenario, a live application or a web
// page drawn as an SVG wireframe and stored under a content-derived name in
// the folder "visualizations" beside the pixel artefact root.

#include <functional>
#include <string>
#include <string_view>

#include "server/vocabulary/daemon_pixel_places.hpp"
#include "server/vocabulary/daemon_request.hpp"
#include "server/vocabulary/daemon_response.hpp"
#include "engine/scenario/quorbel_engine.hpp"
#include "platform/foundation/main_loop.hpp"

namespace quorbelui::cli {

// Answers an inner request ("live_inspect" or "web_render") of a live or web source.
using InnerDaemonHandler = std::function<DaemonResponse(const DaemonRequest&)>;

// Never throws; every failure answers ok false with the request's id. A live
// or web source's inner answer comes back unchanged unless it is a tree.
// Without an inner handler, the dispatcher answers with the same engine,
// places and token.
DaemonResponse visualizeRequest(const DaemonRequest& request, const QuorbelEngine& engine,
                                const DaemonPixelPlaces& places, foundation::CancellationToken stop = {},
                                const InnerDaemonHandler& inner = nullptr);

// The label with every character other than a letter, a number, "-" and "_"
// replaced by "-", then "-", the first 6 bytes of the SVG's SHA-256 in
// lowercase hexadecimal, and ".svg".
std::string visualizationFileName(std::string_view label, std::string_view svg);

}  // namespace quorbelui::cli

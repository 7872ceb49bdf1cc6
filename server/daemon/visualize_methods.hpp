#pragma once
// "visualize": a scenario, a live application or a web page drawn as an SVG
// wireframe and stored beside the pixel artefacts. It checks its own sources.

#include <vector>

#include "server/methods/daemon_method.hpp"

namespace quorbelui::cli {

std::vector<DaemonMethod> visualizeMethods();

}  // namespace quorbelui::cli

#pragma once
// A scenario's tree with the fill and text colours sampled from its pixel
// render, on white, at the capture's pixels per point.

#include <filesystem>
#include <string>

#include "engine/scenario/quorbel_engine.hpp"

namespace quorbelui::cli {

// The scale is the capture's width over the root's frame width, or 1 when
// that width is not above 0.
SemanticNode withSampledColors(SemanticNode tree, const probe::PixelCapture& capture);

// Renders with pixels (the cacheDisplay backend, the pixel cache under
// `cacheHome`) and samples the colours; nothing is written besides the cache.
// Errors of the engine, the capture and the decoding pass through.
SemanticNode renderWithSampledColors(const QuorbelEngine& engine, const std::string& scenario, double deadline,
                                     const std::filesystem::path& cacheHome);

}  // namespace quorbelui::cli

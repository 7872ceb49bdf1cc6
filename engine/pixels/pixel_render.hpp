#pragma once
// A scenario's pixel render as a report: the settled tree and its capture,
// looked up in the pixel cache (and stored there on a miss), with the PNG
// written under an artefact root.

#include <filesystem>
#include <functional>
#include <string>

#include "engine/pixels/pixel_render_report.hpp"
#include "engine/scenario/quorbel_engine.hpp"

namespace quorbelui::cli {

// Changes the settled tree, with the capture in hand, before the report is made.
using PixelTreeAnnotation = std::function<SemanticNode(SemanticNode, const probe::PixelCapture&)>;

// Asks for the cacheDisplay backend, with the cache under `cacheHome`; the
// report names the backend the capture came from. Errors of the engine, the
// capture and the writing pass through.
PixelRenderReport renderPixelReport(const QuorbelEngine& engine, const std::string& scenario, double deadline,
                                    const std::filesystem::path& cacheHome, const std::filesystem::path& artifactRoot,
                                    const PixelTreeAnnotation& annotate = nullptr);

}  // namespace quorbelui::cli

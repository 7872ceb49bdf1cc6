#include "server/daemon/visualize_request.hpp"

#include <system_error>

#include "engine/pixels/sampled_colors.hpp"
#include "front_ends/visualize/visualization_report.hpp"
#include "kernel/wireframe/tree_visualizer.hpp"
#include "platform/foundation/digest.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/unicode.hpp"
#include "runtime/environment/home_folder.hpp"
#include "server/daemon/quorbel_daemon.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kNeedsOneSource =
    "visualize needs exactly one source: a scenario, a live app (pid or app) or a web profile";
constexpr std::string_view kCouldNotWrite = "could not write the visualization under ";
constexpr std::string_view kVisualizationsFolder = "visualizations";
constexpr std::string_view kScenarioLabel = "scenario:";
constexpr std::string_view kLiveLabel = "live:";
constexpr std::string_view kWebLabel = "web:";
constexpr std::string_view kUnnamedApplication = "?";
constexpr std::string_view kLiveInspectMethod = "live_inspect";
constexpr std::string_view kWebRenderMethod = "web_render";
constexpr std::int64_t kRequestNodeBound = 5000;
constexpr double kRequestRenderDeadline = 3.0;
constexpr std::size_t kNameDigestBytes = 6;
// General categories (ICU's numbering): letters Lu to Lo, numbers Nd to No.
constexpr int kFirstLetterCategory = 1;
constexpr int kLastLetterCategory = 5;
constexpr int kFirstNumberCategory = 9;
constexpr int kLastNumberCategory = 11;

bool keptInFileName(char32_t point) {
  const int category = foundation::generalCategory(point);
  return (category >= kFirstLetterCategory && category <= kLastLetterCategory) ||
         (category >= kFirstNumberCategory && category <= kLastNumberCategory) || point == U'-' || point == U'_';
}

// The tree to draw, or the answer to give instead.
struct VisualizedTree {
  std::string label;
  std::optional<SemanticNode> tree;
  std::optional<DaemonResponse> answer;
};

VisualizedTree visualizedScenario(const DaemonRequest& request, const QuorbelEngine& engine,
                                  const DaemonPixelPlaces& places) {
  const std::string& name = *request.scenario;
  VisualizedTree obtained{std::string(kScenarioLabel) + name, std::nullopt, std::nullopt};
  try {
    obtained.tree = request.pixels.value_or(false)
                        ? renderWithSampledColors(engine, name, kRequestRenderDeadline,
                                                  places.cacheHome ? *places.cacheHome : userHome())
                        : engine.render(name, std::nullopt, kRequestRenderDeadline);
  } catch (const std::exception& error) {
    obtained.answer = DaemonResponse::failure(request.id, error.what());
  }
  return obtained;
}

std::string visualizedLiveLabel(const LiveRequest& live) {
  if (live.pid) return std::string(kLiveLabel) + std::to_string(*live.pid);
  return std::string(kLiveLabel) + live.app.value_or(std::string(kUnnamedApplication));
}

// The inner answer's tree, else the inner answer itself.
VisualizedTree visualizedInnerAnswer(std::string label, DaemonResponse response) {
  if (response.ok && response.result)
    if (auto* tree = std::get_if<SemanticNode>(&*response.result)) return {std::move(label), std::move(*tree), {}};
  return {std::move(label), std::nullopt, std::move(response)};
}

VisualizedTree obtainVisualizedTree(const DaemonRequest& request, const QuorbelEngine& engine,
                                    const DaemonPixelPlaces& places, const InnerDaemonHandler& inner) {
  if (request.scenario) return visualizedScenario(request, engine, places);
  DaemonRequest forwarded{};
  forwarded.id = request.id;
  if (request.live) {
    forwarded.method = std::string(kLiveInspectMethod);
    forwarded.live = request.live;
    return visualizedInnerAnswer(visualizedLiveLabel(*request.live), inner(forwarded));
  }
  forwarded.method = std::string(kWebRenderMethod);
  forwarded.web = request.web;
  return visualizedInnerAnswer(std::string(kWebLabel) + request.web->profile, inner(forwarded));
}

DaemonResponse storedVisualization(const DaemonRequest& request, const std::string& label, const std::string& svg,
                                   const DaemonPixelPlaces& places) {
  // Answered absolutely: a client does not know the server's working folder.
  std::error_code ignored;
  std::filesystem::path root = std::filesystem::absolute(places.artifactRoot, ignored).lexically_normal();
  if (!root.has_filename()) root = root.parent_path();
  const std::filesystem::path folder = root.parent_path() / kVisualizationsFolder;
  const std::filesystem::path file = folder / visualizationFileName(label, svg);
  try {
    foundation::createDirectories(folder);
    foundation::writeFileAtomically(file, svg);
  } catch (const std::exception& error) {
    return DaemonResponse::failure(request.id, std::string(kCouldNotWrite) + folder.string() + ": " + error.what());
  }
  VisualizationReport report{label, file.string(), static_cast<std::int64_t>(svg.size())};
  return DaemonResponse{true, request.id, DaemonResult(std::move(report)), std::nullopt, std::nullopt};
}

}  // namespace

std::string visualizationFileName(std::string_view label, std::string_view svg) {
  std::string name;
  for (char32_t point : foundation::codePoints(label)) {
    if (keptInFileName(point))
      foundation::appendUtf8(name, point);
    else
      name += '-';
  }
  const std::array<std::uint8_t, 32> digest = foundation::sha256(svg);
  return name + "-" + foundation::hexLower(digest.data(), kNameDigestBytes) + ".svg";
}

DaemonResponse visualizeRequest(const DaemonRequest& request, const QuorbelEngine& engine,
                                const DaemonPixelPlaces& places, foundation::CancellationToken stop,
                                const InnerDaemonHandler& inner) {
  try {
    const int sources =
        int(request.scenario.has_value()) + int(request.live.has_value()) + int(request.web.has_value());
    if (sources != 1) return DaemonResponse::failure(request.id, std::string(kNeedsOneSource));
    const InnerDaemonHandler dispatch = inner ? inner : [&](const DaemonRequest& forwarded) {
      return QuorbelDaemon::handle(forwarded, engine, places, stop);
    };
    VisualizedTree obtained = obtainVisualizedTree(request, engine, places, dispatch);
    if (obtained.answer) return std::move(*obtained.answer);
    const std::string svg =
        TreeVisualizer::svg(*obtained.tree, nullptr, TreeVisualizer::Options{kRequestNodeBound, true, obtained.label});
    return storedVisualization(request, obtained.label, svg, places);
  } catch (const std::exception& error) {
    return DaemonResponse::failure(request.id, error.what());
  }
}

}  // namespace quorbelui::cli

#include "engine/pixels/pixel_render_report.hpp"

#include "engine/wire/compact_tree_json.hpp"
#include "kernel/tree/semantic_node_json.hpp"

namespace quorbelui::cli {

using namespace foundation;

namespace {

constexpr JsonKeys kPixelRenderReportKeys{"backend",    "cacheHit",   "contentHash", "image",
                                          "pixelsHigh", "pixelsWide", "scenario",    "tree"};

// The seven members beside the tree, in key order around it.
template <class Tree>
void writeReport(JsonWriter& out, const std::string& scenario, const Tree& tree, const std::string& image,
                 std::int64_t pixelsWide, std::int64_t pixelsHigh, const std::string& backend,
                 const std::string& contentHash, bool cacheHit) {
  out.beginObject();
  out.key("backend");
  out.string(backend);
  out.key("cacheHit");
  out.boolean(cacheHit);
  out.key("contentHash");
  out.string(contentHash);
  out.key("image");
  out.string(image);
  out.key("pixelsHigh");
  out.integer(pixelsHigh);
  out.key("pixelsWide");
  out.integer(pixelsWide);
  out.key("scenario");
  out.string(scenario);
  out.key("tree");
  writeJson(out, tree);
  out.endObject();
}

}  // namespace

CompactPixelRender::CompactPixelRender(std::string scenario, CompactTree tree, std::string image,
                                       std::int64_t pixelsWide, std::int64_t pixelsHigh, std::string backend,
                                       std::string contentHash, bool cacheHit)
    : scenario(std::move(scenario)),
      tree(std::move(tree)),
      image(std::move(image)),
      pixelsWide(pixelsWide),
      pixelsHigh(pixelsHigh),
      backend(std::move(backend)),
      contentHash(std::move(contentHash)),
      cacheHit(cacheHit) {}

CompactPixelRender::CompactPixelRender(const PixelRenderReport& report)
    : CompactPixelRender(report.scenario, CompactTree(report.tree), report.image, report.pixelsWide, report.pixelsHigh,
                         report.backend, report.contentHash, report.cacheHit) {}

void writeJson(JsonWriter& out, const PixelRenderReport& report) {
  writeReport(out, report.scenario, report.tree, report.image, report.pixelsWide, report.pixelsHigh, report.backend,
              report.contentHash, report.cacheHit);
}

void writeJson(JsonWriter& out, const CompactPixelRender& render) {
  writeReport(out, render.scenario, render.tree, render.image, render.pixelsWide, render.pixelsHigh, render.backend,
              render.contentHash, render.cacheHit);
}

PixelRenderReport pixelRenderReportFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kPixelRenderReportKeys> members(json, path);
  return PixelRenderReport{
      members.read("scenario", readString),
      members.read("tree", [](JsonValue v, const JsonPath& p) { return semanticNodeFromJson(v, p); }),
      members.read("image", readString),
      members.read("pixelsWide", readInt64),
      members.read("pixelsHigh", readInt64),
      members.read("backend", readString),
      members.read("contentHash", readString),
      members.read("cacheHit", readBool)};
}

CompactPixelRender compactPixelRenderFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kPixelRenderReportKeys> members(json, path);
  return CompactPixelRender(
      members.read("scenario", readString),
      members.read("tree", [](JsonValue v, const JsonPath& p) { return compactTreeFromJson(v, p); }),
      members.read("image", readString), members.read("pixelsWide", readInt64), members.read("pixelsHigh", readInt64),
      members.read("backend", readString), members.read("contentHash", readString), members.read("cacheHit", readBool));
}

}  // namespace quorbelui::cli

#pragma once
// The result of a pixel render: the settled tree, where its PNG was written
// and the facts of the capture; and its compact form, whose tree is a
// compact tree.

#include <cstdint>
#include <string>

#include "engine/wire/compact_tree.hpp"
#include "kernel/tree/semantic_node.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::cli {

struct PixelRenderReport {
  std::string scenario;
  SemanticNode tree;
  std::string image;  // the path of the written PNG
  std::int64_t pixelsWide = 0;
  std::int64_t pixelsHigh = 0;
  std::string backend;  // "cacheDisplay" or "imageRenderer"
  std::string contentHash;
  bool cacheHit = false;

  friend bool operator==(const PixelRenderReport&, const PixelRenderReport&) = default;
};

struct CompactPixelRender {
  std::string scenario;
  CompactTree tree;
  std::string image;
  std::int64_t pixelsWide = 0;
  std::int64_t pixelsHigh = 0;
  std::string backend;
  std::string contentHash;
  bool cacheHit = false;

  CompactPixelRender(std::string scenario, CompactTree tree, std::string image, std::int64_t pixelsWide,
                     std::int64_t pixelsHigh, std::string backend, std::string contentHash, bool cacheHit);
  // The report with its tree made compact, without a node limit.
  explicit CompactPixelRender(const PixelRenderReport& report);

  friend bool operator==(const CompactPixelRender&, const CompactPixelRender&) = default;
};

void writeJson(foundation::JsonWriter& out, const PixelRenderReport& report);
void writeJson(foundation::JsonWriter& out, const CompactPixelRender& render);
PixelRenderReport pixelRenderReportFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});
CompactPixelRender compactPixelRenderFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});

}  // namespace quorbelui::cli

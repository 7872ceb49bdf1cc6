#include "web/session/canvas_pixels.hpp"

#include <cmath>
#include <map>
#include <optional>
#include <string_view>

#include "web/session/web_node_object.hpp"
#include "web/session/web_targets.hpp"
#include "web/snapshot/snapshot_readers.hpp"

namespace quorbelui::web {
namespace {

// Each row's runs of painted cells are merged with the same run of the rows below it. A canvas without a context gets
// a 2D one, as it shows nothing either way.
constexpr std::string_view kPaintFunction = R"(function(cell, most) {
  const style = getComputedStyle(this);
  const padLeft = parseFloat(style.paddingLeft) || 0, padTop = parseFloat(style.paddingTop) || 0;
  const cssWidth = this.clientWidth - padLeft - (parseFloat(style.paddingRight) || 0);
  const cssHeight = this.clientHeight - padTop - (parseFloat(style.paddingBottom) || 0);
  const width = this.width || 0, height = this.height || 0;
  if (width === 0 || height === 0 || !(cssWidth > 0) || !(cssHeight > 0)) return [];
  if (width > 4096 || height > 4096 || style.objectFit !== "fill") return null;
  let data;
  try {
    const context = this.getContext("2d");
    if (!context) return null;
    data = context.getImageData(0, 0, width, height).data;
  } catch (_) {
    return null;
  }
  const columns = Math.ceil(cssWidth / cell), rows = Math.ceil(cssHeight / cell);
  // The cells a pixel spans: one, or several where the canvas is shown larger than its bitmap.
  const spans = (pixels, css, cells) => {
    const from = new Int32Array(pixels), to = new Int32Array(pixels);
    for (let k = 0; k < pixels; ++k) {
      from[k] = Math.min(cells - 1, Math.floor(k * css / pixels / cell));
      to[k] = Math.max(from[k], Math.min(cells - 1, Math.ceil((k + 1) * css / pixels / cell) - 1));
    }
    return [from, to];
  };
  const [columnFrom, columnTo] = spans(width, cssWidth, columns), [rowFrom, rowTo] = spans(height, cssHeight, rows);
  const painted = new Uint8Array(columns * rows);
  for (let y = 0; y < height; ++y)
    for (let x = 0, at = y * width * 4 + 3; x < width; ++x, at += 4)
      if (data[at] !== 0)
        for (let row = rowFrom[y]; row <= rowTo[y]; ++row)
          for (let column = columnFrom[x]; column <= columnTo[x]; ++column) painted[row * columns + column] = 1;
  const cells = [];
  let open = new Map();
  for (let row = 0; row < rows; ++row) {
    const next = new Map();
    for (let column = 0; column < columns;) {
      if (!painted[row * columns + column]) { ++column; continue; }
      let end = column;
      while (end < columns && painted[row * columns + end]) ++end;
      const key = column * 65536 + end;
      const run = open.get(key);
      if (run) {
        run[3] += 1;
        next.set(key, run);
      } else {
        if (cells.length === most) return null;
        const fresh = [column, row, end - column, 1];
        cells.push(fresh);
        next.set(key, fresh);
      }
      column = end;
    }
    open = next;
  }
  const left = this.clientLeft + padLeft, top = this.clientTop + padTop;
  const flat = [];
  for (const [column, row, span, depth] of cells)
    flat.push(left + column * cell, top + row * cell, Math.min(span * cell, cssWidth - column * cell),
              Math.min(depth * cell, cssHeight - row * cell));
  return flat;
})";

constexpr double kCellSide = 2;

// The cells in the answer, moved to the canvas's place in the tree; none when the answer is null or out of form.
std::optional<std::vector<Rect>> cellsOf(const CDPValue::Object& reply, const Rect& frame) {
  const CDPValue* result = memberOf(reply, "result");
  const CDPValue* value = result != nullptr ? result->member("value") : nullptr;
  const CDPValue::Array* numbers = value != nullptr ? value->get<CDPValue::Array>() : nullptr;
  if (numbers == nullptr || numbers->size() % 4 != 0 || numbers->size() / 4 > kMaxCanvasCells) return std::nullopt;
  std::vector<Rect> cells;
  for (std::size_t k = 0; k < numbers->size(); k += 4) {
    std::optional<double> part[4];
    for (std::size_t n = 0; n < 4; ++n) part[n] = numericValue(&(*numbers)[k + n]);
    for (const std::optional<double>& number : part)
      if (!number || !std::isfinite(*number)) return std::nullopt;
    if (*part[2] < 0 || *part[3] < 0) return std::nullopt;
    cells.push_back(Rect{frame.x + *part[0], frame.y + *part[1], *part[2], *part[3]});
  }
  return cells;
}

std::optional<std::vector<Rect>> readCanvas(WebSession& session, const SemanticNode& canvas,
                                            const std::stop_token& stop) {
  try {
    const std::string frameSession = session.frameSessionID(canvas);
    const std::optional<std::string> object = resolveNodeObject(session, frameSession, backendNodeID(canvas), stop);
    if (!object) return std::nullopt;
    CDPValue::Array arguments{CDPValue::Object{{"value", kCellSide}},
                              CDPValue::Object{{"value", static_cast<double>(kMaxCanvasCells)}}};
    return cellsOf(session.transport().send("Runtime.callFunctionOn",
                                            {{"objectId", *object},
                                             {"functionDeclaration", std::string(canvasCellsFunction())},
                                             {"arguments", std::move(arguments)},
                                             {"returnByValue", true}},
                                            session.commandTimeout(), frameSession, stop),
                   canvas.frame);
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace

std::string_view canvasCellsFunction() { return kPaintFunction; }

WebLint::CanvasPaints readCanvasPaint(WebSession& session, const SemanticNode& tree,
                                      const std::set<std::string>& canvases, std::stop_token stop) {
  WebLint::CanvasPaints paints;
  if (canvases.empty()) return paints;
  const std::map<std::string_view, const SemanticNode*> nodes = nodesNamed(tree, canvases);
  std::size_t read = 0;
  for (const std::string& path : canvases) {
    if (read == kMaxCanvasReads) break;
    const auto found = nodes.find(path);
    if (found == nodes.end()) continue;
    ++read;
    if (std::optional<std::vector<Rect>> cells = readCanvas(session, *found->second, stop))
      paints.emplace(path, std::move(*cells));
  }
  return paints;
}

}  // namespace quorbelui::web

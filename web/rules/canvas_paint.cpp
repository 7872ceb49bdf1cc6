#include "web/rules/canvas_paint.hpp"

#include <cmath>

#include "platform/foundation/number_text.hpp"
#include "web/parse_double.hpp"
#include "web/rules/transformed_shapes.hpp"
#include "web/rules/web_attributes.hpp"
#include "web/snapshot/css_geometry.hpp"
#include "web/snapshot/transformed_shape.hpp"

namespace quorbelui::web::WebLint {
namespace {

bool isCanvas(const SemanticNode& node) { return hasTag(node, "canvas"); }

// A transformed canvas's box is the bounds of its shape, not where its bitmap lies.
bool isDrawnUntransformed(const SemanticNode& node) {
  return !quadAttribute(node.attributes) && !quadAttribute(node.attributes, shapeQuadKey);
}

// The cells as one text: four numbers a cell (x, y, width, height), separated by spaces.
std::string cellsText(const std::vector<Rect>& cells) {
  std::string text;
  for (const Rect& cell : cells)
    for (double number : {cell.x, cell.y, cell.width, cell.height}) {
      if (!text.empty()) text += ' ';
      text += foundation::shortestText(number);
    }
  return text;
}

std::optional<std::vector<Rect>> cellsOfText(std::string_view text) {
  std::vector<double> numbers;
  while (!text.empty()) {
    const std::size_t end = text.find(' ');
    std::optional<double> number = parseDouble(text.substr(0, end));
    if (!number || !std::isfinite(*number)) return std::nullopt;
    numbers.push_back(*number);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  if (numbers.size() % 4 != 0) return std::nullopt;
  std::vector<Rect> cells;
  for (std::size_t k = 0; k < numbers.size(); k += 4) {
    if (numbers[k + 2] < 0 || numbers[k + 3] < 0) return std::nullopt;
    cells.push_back(Rect{numbers[k], numbers[k + 1], numbers[k + 2], numbers[k + 3]});
  }
  return cells;
}

}  // namespace

std::vector<std::string> canvasesToMeasure(const SemanticNode& node, const Rect& overlap) {
  std::vector<std::string> canvases;
  std::vector<const SemanticNode*> pending{&node};
  while (!pending.empty() && canvases.size() < kCanvasesPerElement) {
    const SemanticNode* each = pending.back();
    pending.pop_back();
    if (each->isVisible == false || !each->frame.intersects(overlap)) continue;
    if (isCanvas(*each)) {
      if (isDrawnUntransformed(*each) && !measuredCanvasPaint(*each)) canvases.push_back(each->structuralPath);
      continue;
    }
    for (auto child = each->children.rbegin(); child != each->children.rend(); ++child) pending.push_back(&*child);
  }
  return canvases;
}

std::optional<std::vector<Rect>> measuredCanvasPaint(const SemanticNode& node) {
  const std::string* text = stringAttribute(node, keys::canvasPaint);
  if (text == nullptr) return std::nullopt;
  return cellsOfText(*text);
}

bool holdsMeasuredCanvas(const SemanticNode& node) {
  if (node.isVisible == false) return false;
  if (isCanvas(node)) return stringAttribute(node, keys::canvasPaint) != nullptr;
  for (const SemanticNode& child : node.children)
    if (holdsMeasuredCanvas(child)) return true;
  return false;
}

SemanticNode withCanvasPaint(SemanticNode tree, const CanvasPaints& paints) {
  if (paints.empty()) return tree;
  std::vector<SemanticNode*> pending{&tree};
  while (!pending.empty()) {
    SemanticNode* node = pending.back();
    pending.pop_back();
    if (auto found = paints.find(node->structuralPath); found != paints.end())
      node->attributes.insert_or_assign(std::string(keys::canvasPaint), AttributeValue(cellsText(found->second)));
    for (SemanticNode& child : node->children) pending.push_back(&child);
  }
  return tree;
}

SemanticNode withoutCanvasPaint(SemanticNode tree) {
  std::vector<SemanticNode*> pending{&tree};
  while (!pending.empty()) {
    SemanticNode* node = pending.back();
    pending.pop_back();
    node->attributes.erase(keys::canvasPaint);
    for (SemanticNode& child : node->children) pending.push_back(&child);
  }
  return tree;
}

}  // namespace quorbelui::web::WebLint

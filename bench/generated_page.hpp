#pragma once
// Deterministic page-like trees of a given node count for benchmarks:
// sections of list rows at mixed depths, text leaves with metrics, and row
// contents that spill into the next row or onto their neighbours, so that
// the overlap rules have work to do.

#include <cstddef>
#include <random>
#include <string>

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::bench {

class PageGenerator {
 public:
  explicit PageGenerator(std::size_t nodeCount) : target_(nodeCount), random_(20231114) {}

  SemanticNode page() {
    SemanticNode root = make("page", Role::Kind::container, Rect{0, 0, 390, 0});
    std::size_t count = 1;
    double y = 0;
    while (count < target_) {
      int nesting = between(0, 3);
      SemanticNode section = makeSection(y, nesting, count);
      y = section.frame.maxY() + 16;
      root.children.push_back(std::move(section));
    }
    root.frame.height = y;
    return root.withAssignedStructuralPaths("root");
  }

 private:
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }

  SemanticNode make(std::string id, Role role, Rect frame) {
    SemanticNode node;
    node.id = std::move(id);
    node.role = std::move(role);
    node.frame = frame;
    return node;
  }

  std::string nextID(const char* prefix) { return prefix + std::to_string(serial_++); }

  SemanticNode makeSection(double y, int nesting, std::size_t& count) {
    SemanticNode section = make(nextID("section"), Role::Kind::list, Rect{0, y, 390, 0});
    ++count;
    SemanticNode* parent = &section;
    for (int level = 0; level < nesting && count < target_; ++level) {
      parent->children.push_back(make(chance(0.5) ? nextID("group") : "", Role::Kind::container, Rect{0, y, 390, 0}));
      ++count;
      parent = &parent->children.back();
    }
    int rows = between(4, 30);
    double rowY = y;
    for (int r = 0; r < rows && count < target_; ++r) {
      parent->children.push_back(makeRow(rowY, count));
      rowY += parent->children.back().frame.height + (chance(0.8) ? 8 : between(2, 20));
    }
    // Containers enclose what they hold.
    for (SemanticNode* node = &section; node;) {
      node->frame.height = rowY - y;
      node = node->children.empty() || node->children.front().role.kind() != Role::Kind::container
                 ? nullptr
                 : &node->children.front();
    }
    return section;
  }

  SemanticNode makeRow(double y, std::size_t& count) {
    SemanticNode row = make(chance(0.7) ? nextID("row") : "", Role::Kind::listRow, Rect{0, y, 390, 44});
    ++count;
    int cells = between(2, 6);
    double x = 8;
    for (int c = 0; c < cells && count < target_; ++c) {
      double width = between(30, 120);
      if (x + width > 382) break;
      double height = chance(0.1) ? between(46, 70) : between(16, 40);  // some spill into the next row
      double overlap = chance(0.2) ? between(1, 12) : 0;                // some overlap their neighbour
      Rect frame{x - overlap, y + (chance(0.1) ? between(1, 3) : 2), width, height};
      if (chance(0.15) && count + 3 < target_) {
        SemanticNode stack = make(nextID("stack"), Role::Kind::container, frame);
        ++count;
        for (int i = 0; i < 2; ++i) {
          stack.children.push_back(leaf(Rect{frame.x, frame.y + i * frame.height / 2, frame.width, frame.height / 2}));
          ++count;
        }
        row.children.push_back(std::move(stack));
      } else {
        row.children.push_back(leaf(frame));
        ++count;
      }
      x += width + between(0, 12);
    }
    return row;
  }

  SemanticNode leaf(Rect frame) {
    int kind = between(0, 9);
    if (kind < 6) {
      SemanticNode text = make(chance(0.8) ? nextID("text") : "", Role::Kind::text, frame);
      text.text = "Label";
      std::int64_t lines = chance(0.1) ? 2 : 1;
      text.textMetrics = quorbelui::TextMetrics{frame.width * (chance(0.1) ? 1.3 : 0.9), 1, lines};
      if (chance(0.2)) text.attributes.emplace("color.contrast", 2.0 + between(0, 60) / 10.0);
      return text;
    }
    if (kind < 9) return make(nextID("button"), Role::Kind::button, frame);
    return make("", Role::Kind::image, frame);
  }

  std::size_t target_;
  std::mt19937 random_;
  std::size_t serial_ = 0;
};

inline SemanticNode generatedPage(std::size_t nodeCount) { return PageGenerator(nodeCount).page(); }

}  // namespace quorbelui::bench

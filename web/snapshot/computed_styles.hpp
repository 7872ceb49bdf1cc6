#pragma once
// The 54 computed-style properties every DOM snapshot is requested with, the
// values that stand in for a document node whose layout row has no styles,
// and the positions by which the assembly reads a style row.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorbelui::web {

// One layout row's computed values, in the order of computedStyles.
using StyleRow = std::vector<std::string>;

inline constexpr std::size_t kComputedStyleCount = 54;

namespace DOMSnapshotAssembly {
extern const std::array<std::string_view, kComputedStyleCount> computedStyles;
}  // namespace DOMSnapshotAssembly

extern const std::array<std::string_view, kComputedStyleCount> documentNodeStyleDefaults;

// Positions in a style row.
namespace style {
inline constexpr std::size_t display = 0;
inline constexpr std::size_t visibility = 1;
inline constexpr std::size_t opacity = 2;
inline constexpr std::size_t zIndex = 3;
inline constexpr std::size_t position = 4;
inline constexpr std::size_t clip = 5;
inline constexpr std::size_t clipPath = 6;
inline constexpr std::size_t overflowX = 7;
inline constexpr std::size_t overflowY = 8;
inline constexpr std::size_t transform = 9;
inline constexpr std::size_t filter = 10;
inline constexpr std::size_t perspective = 11;
inline constexpr std::size_t contain = 12;
inline constexpr std::size_t willChange = 13;
inline constexpr std::size_t cssFloat = 14;
inline constexpr std::size_t marginTop = 15;
inline constexpr std::size_t paddingTop = 19;
inline constexpr std::size_t borderTopWidth = 23;
inline constexpr std::size_t outlineWidth = 27;
inline constexpr std::size_t boxShadow = 28;
inline constexpr std::size_t backgroundColor = 29;
inline constexpr std::size_t backgroundImage = 30;
inline constexpr std::size_t backgroundClip = 31;
inline constexpr std::size_t verticalAlign = 32;
inline constexpr std::size_t translate = 33;
inline constexpr std::size_t rotate = 34;
inline constexpr std::size_t scale = 35;
inline constexpr std::size_t top = 36;
inline constexpr std::size_t outlineStyle = 40;
inline constexpr std::size_t color = 41;
inline constexpr std::size_t pointerEvents = 42;
inline constexpr std::size_t textOverflow = 43;
inline constexpr std::size_t backgroundSize = 44;
inline constexpr std::size_t borderTopColor = 45;
inline constexpr std::size_t borderImageSource = 49;
inline constexpr std::size_t fill = 50;
inline constexpr std::size_t fillOpacity = 51;
inline constexpr std::size_t stroke = 52;
inline constexpr std::size_t strokeOpacity = 53;
}  // namespace style

}  // namespace quorbelui::web

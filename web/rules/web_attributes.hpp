#pragma once
// The "web." node attributes that the web rules read and write, and typed
// reading of them: a value of another kind than asked for counts as absent.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::web::web_attributes {

inline constexpr std::string_view domDepth = "web.domDepth";
inline constexpr std::string_view positioningRootDepth = "web.positioningRootDepth";
inline constexpr std::string_view containingBlockDepth = "web.containingBlockDepth";
inline constexpr std::string_view frame = "web.frame";
inline constexpr std::string_view inlineCandidate = "web.inlineCandidate";
inline constexpr std::string_view inlineNonHTML = "web.inlineNonHTML";
inline constexpr std::string_view fontBoxOnly = "web.fontBoxOnly";
inline constexpr std::string_view inlineFormattingContext = "web.inlineFormattingContext";
inline constexpr std::string_view presentationOnly = "web.presentationOnly";
inline constexpr std::string_view tag = "web.tag";
inline constexpr std::string_view isClickable = "web.isClickable";
inline constexpr std::string_view isFocusable = "web.isFocusable";
inline constexpr std::string_view interactionMeasured = "web.interactionMeasured";
inline constexpr std::string_view hasInteractiveAncestor = "web.hasInteractiveAncestor";
inline constexpr std::string_view accessibilityLabel = "accessibilityLabel";
inline constexpr std::string_view overflowX = "web.overflowX";
inline constexpr std::string_view overflowY = "web.overflowY";
inline constexpr std::string_view position = "web.position";
inline constexpr std::string_view fixedContainer = "web.fixedContainer";
inline constexpr std::string_view hitTestMeasured = "web.hitTestMeasured";
inline constexpr std::string_view hitTestOccluded = "web.hitTestOccluded";
inline constexpr std::string_view backendID = "web.backendID";
inline constexpr std::string_view inputScrollX = "web.inputScrollX";
inline constexpr std::string_view inputScrollY = "web.inputScrollY";
// Rectangle attribute prefixes.
inline constexpr std::string_view scrollBounds = "web.scrollBounds";
inline constexpr std::string_view scrollViewport = "web.scrollViewport";
inline constexpr std::string_view documentBounds = "web.documentBounds";
inline constexpr std::string_view documentViewport = "web.documentViewport";
inline constexpr std::string_view paintClip = "web.paintClip";
inline constexpr std::string_view inlineFragment = "web.inlineFragment";
inline constexpr std::string_view textFragment = "web.textFragment";
inline constexpr std::string_view countSuffix = "Count";

}  // namespace quorbelui::web::web_attributes

namespace quorbelui::web {

std::optional<bool> boolAttribute(const SemanticNode& node, std::string_view key);
const std::string* stringAttribute(const SemanticNode& node, std::string_view key);
std::optional<double> numberAttribute(const SemanticNode& node, std::string_view key);
// A number that is integral and representable as a 64-bit signed integer.
std::optional<std::int64_t> integralAttribute(const SemanticNode& node, std::string_view key);
// The boolean is present and true.
bool isTrue(const SemanticNode& node, std::string_view key);
// Both nodes lack "web.frame", or both carry equal values of it.
bool sameFrameValue(const SemanticNode& a, const SemanticNode& b);
// The text is empty or only white space and line breaks.
bool isBlank(std::string_view text);

}  // namespace quorbelui::web

#pragma once
// The node attribute keys that channels write and judges read, in one place so
// that a producer and its readers spell each key the same way. Most keys are
// dotted with a family prefix; a few are plain words. Each constant is named
// after its key in camel case ("focus.tabIndex" is focusTabIndex).

#include <array>
#include <string_view>

namespace quorbelui::attribute_keys {

// Tree shape and rendering.
// true: the node scrolls its content, which may extend beyond it.
inline constexpr std::string_view scrollContainer = "scrollContainer";
// true: a surface drawn over the rest (popover, sheet, dialog, open menu).
inline constexpr std::string_view overlaySurface = "overlaySurface";
// A number: how many children of the node were left out.
inline constexpr std::string_view childrenOmitted = "childrenOmitted";
// "system" on a node that a system framework draws for the application.
inline constexpr std::string_view quorbelRendering = "quorbel.rendering";
// On a root whose read stopped at one of its limits, so that the tree is not
// complete: the limit reached as text ("4096 nodes", "64 levels"), or true.
inline constexpr std::string_view quorbelTruncated = "quorbel.truncated";
// "fitting" on a root sized to its fitting size for want of a viewport.
inline constexpr std::string_view quorbelSizing = "quorbel.sizing";
// The frame a control really draws, in points, when it differs from its layout frame.
inline constexpr std::string_view appkitRawBoundsX = "appkit.rawBounds.x";
inline constexpr std::string_view appkitRawBoundsY = "appkit.rawBounds.y";
inline constexpr std::string_view appkitRawBoundsWidth = "appkit.rawBounds.width";
inline constexpr std::string_view appkitRawBoundsHeight = "appkit.rawBounds.height";
// The four in the order x, y, width, height.
inline constexpr std::array<std::string_view, 4> appkitRawBounds = {appkitRawBoundsX, appkitRawBoundsY,
                                                                    appkitRawBoundsWidth, appkitRawBoundsHeight};

// A number: how many points each edge of the node's frame may lie off, for a
// channel that locates nodes only roughly (text recognition). Alignment and
// spacing differences within it are not reported.
inline constexpr std::string_view quorbelFrameTolerance = "quorbel.frameTolerance";

// Judging.
// true, false, or a comma-separated list of rule ids ("*" for all) suppressed on the node.
inline constexpr std::string_view quorbelSuppress = "quorbel.suppress";
// "unobservable" when a channel could not observe the node's visibility.
inline constexpr std::string_view quorbelVisibility = "quorbel.visibility";
// false: the control is disabled (the enabled expectation).
inline constexpr std::string_view enabled = "enabled";

// Colours sampled from a render.
// The dominant background colour, "#rrggbb".
inline constexpr std::string_view colorBackground = "color.background";
// A contrasting foreground colour, "#rrggbb".
inline constexpr std::string_view colorForeground = "color.foreground";
// A number: the contrast ratio of foreground and background.
inline constexpr std::string_view colorContrast = "color.contrast";

// Keyboard focus.
// true: the node has keyboard focus (two keys, either is enough).
inline constexpr std::string_view focused = "focused";
inline constexpr std::string_view focusFocused = "focus.focused";
// false: the focused node shows no focus ring.
inline constexpr std::string_view focusRingVisible = "focus.ringVisible";
// true: the node is disabled.
inline constexpr std::string_view disabled = "disabled";
inline constexpr std::string_view webDisabled = "web.disabled";
// true: the node reacts to clicks although its role is not interactive.
inline constexpr std::string_view webIsClickable = "web.isClickable";
// false: the node cannot take keyboard focus.
inline constexpr std::string_view focusFocusable = "focus.focusable";
inline constexpr std::string_view webIsFocusable = "web.isFocusable";
// A number: the tab index; -1 removes the node from the tab sequence. The web
// key counts only when the focus key is missing or not a number.
inline constexpr std::string_view focusTabIndex = "focus.tabIndex";
inline constexpr std::string_view webTabIndex = "web.tabIndex";
// A number: the node's position in the keyboard focus sequence.
inline constexpr std::string_view focusOrder = "focus.order";

// Motion.
// true: the environment asked for reduced motion.
inline constexpr std::string_view motionReducedMotionRequested = "motion.reducedMotionRequested";
// true: the node has an animation running.
inline constexpr std::string_view motionHasActiveAnimation = "motion.hasActiveAnimation";
// false: the node did not honour the reduced-motion preference.
inline constexpr std::string_view motionPrefersReducedMotionMatch = "motion.prefersReducedMotionMatch";
// false: the node's geometry did not settle across animation frames.
inline constexpr std::string_view motionSettled = "motion.settled";

// Menu items.
// The item's key equivalent, shown beside its title.
inline constexpr std::string_view menuKeyEquivalent = "menu.keyEquivalent";
// "on" for a checked item, "mixed" for a mixed one.
inline constexpr std::string_view menuState = "menu.state";
// false: the item is disabled.
inline constexpr std::string_view menuEnabled = "menu.enabled";

// Text recognised in a window picture.
// A number from 0 to 1: how sure the recogniser is of the node.
inline constexpr std::string_view visionConfidence = "vision.confidence";
// Numbers: the node's top-left corner in global display points.
inline constexpr std::string_view visionScreenX = "vision.screenX";
inline constexpr std::string_view visionScreenY = "vision.screenY";
// A number: the window server's number of the window read.
inline constexpr std::string_view visionWindowID = "vision.windowID";

}  // namespace quorbelui::attribute_keys

#include "web/snapshot/computed_styles.hpp"

namespace quorbelui::web {

const std::array<std::string_view, kComputedStyleCount> DOMSnapshotAssembly::computedStyles = {
    "display",          "visibility",          "opacity",           "z-index",           "position",
    "clip",             "clip-path",           "overflow-x",        "overflow-y",        "transform",
    "filter",           "perspective",         "contain",           "will-change",       "float",
    "margin-top",       "margin-right",        "margin-bottom",     "margin-left",       "padding-top",
    "padding-right",    "padding-bottom",      "padding-left",      "border-top-width",  "border-right-width",
    "border-bottom-width", "border-left-width", "outline-width",     "box-shadow",        "background-color",
    "background-image", "background-clip",     "vertical-align",    "translate",         "rotate",
    "scale",            "top",                 "right",             "bottom",            "left",
    "outline-style",    "color"};

const std::array<std::string_view, kComputedStyleCount> documentNodeStyleDefaults = {
    "block",  "visible", "1",    "auto",   "static",     "auto",       "none",          "visible", "visible",
    "none",   "none",    "none", "none",   "auto",       "none",       "0px",           "0px",     "0px",
    "0px",    "0px",     "0px",  "0px",    "0px",        "0px",        "0px",           "0px",     "0px",
    "0px",    "none",    "rgba(0, 0, 0, 0)", "none",     "border-box", "baseline",      "none",    "none",
    "none",   "auto",    "auto", "auto",   "auto",       "none",       "rgb(0, 0, 0)"};

}  // namespace quorbelui::web

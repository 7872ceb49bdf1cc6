#include "workbench/core/acceptance/acceptance_page_scripts.hpp"

#include <gtest/gtest.h>

#include "workbench/core/acceptance/dom_tree_probe.hpp"

namespace quorbelui::workbench {
namespace {
namespace QUORBELUI_TEST_UNIT {

// The judged texts are fixed: a page that answers them differently is judged
// differently, so they are pinned byte for byte.
TEST(AcceptancePageScriptsTest, JudgedScriptsArePinned) {
  EXPECT_EQ(acceptance_scripts::reducedMotionQuery, "matchMedia('(prefers-reduced-motion: reduce)').matches");
  EXPECT_EQ(acceptance_scripts::animationSampler,
            "JSON.stringify(document.getAnimations().map(a=>({time:a.currentTime,state:a.playState})))");
  EXPECT_EQ(acceptance_scripts::geometryProbe,
            "JSON.stringify({width:innerWidth,height:innerHeight,horizontal_overflow:document.documentElement."
            "scrollWidth>innerWidth+1,controls:Array.from(document.querySelectorAll('button,input,select')).filter(e=>e."
            "getClientRects().length).map(e=>{const r=e.getBoundingClientRect();return {id:e.id,text:e.innerText,x:r.x,"
            "y:r.y,width:r.width,height:r.height,disabled:e.disabled}})})");
}

TEST(AcceptancePageScriptsTest, TheEmbeddedTreeProbeIsTheWholeScript) {
  const std::string_view probe = domTreeProbeScript();
  EXPECT_NE(probe.find("'web.observer'] = 'WKWebView DOM'"), std::string_view::npos);
  EXPECT_TRUE(probe.ends_with("})()\n"));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::workbench

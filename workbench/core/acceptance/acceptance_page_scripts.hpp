#pragma once
// The fixed page scripts of the acceptance run, evaluated in the packaged
// page's main frame.

#include <string_view>

namespace quorbelui::workbench::acceptance_scripts {

// Installs the page's motion observation once per document (media change
// history of at most 128 entries, a document id, stable animation numbers)
// and returns one report of it as JSON text.
inline constexpr std::string_view motionObservation = R"JS((() => {
  if (!window.__quorbelMotionObservation) {
    const observation = {
      reduce: matchMedia('(prefers-reduced-motion: reduce)'),
      noPreference: matchMedia('(prefers-reduced-motion: no-preference)'),
      changes: [],
      documentId: crypto.randomUUID(),
      animationIds: new WeakMap(),
      nextAnimationId: 1,
    };
    const record = event => {
      if (observation.changes.length < 128)
        observation.changes.push({at: performance.now(), media: event.media, matches: event.matches});
      else
        observation.dropped = (observation.dropped || 0) + 1;
    };
    observation.reduce.addEventListener('change', record);
    observation.noPreference.addEventListener('change', record);
    window.__quorbelMotionObservation = observation;
  }
  const observation = window.__quorbelMotionObservation;
  const animationId = animation => {
    if (!observation.animationIds.has(animation)) observation.animationIds.set(animation, observation.nextAnimationId++);
    return observation.animationIds.get(animation);
  };
  const stage = document.getElementById('verification-stage');
  const status = stage ? stage.dataset.status : undefined;
  return JSON.stringify({
    document_id: observation.documentId,
    at: performance.now(),
    reduced: matchMedia('(prefers-reduced-motion: reduce)').matches,
    no_preference: matchMedia('(prefers-reduced-motion: no-preference)').matches,
    changes: observation.changes.map(change => ({at: change.at, media: change.media, matches: change.matches})),
    changes_dropped: observation.dropped || 0,
    visibility: document.visibilityState,
    hidden: document.hidden,
    user_agent: navigator.userAgent,
    stage: status === undefined ? null : status,
    animations: document.getAnimations().map(animation => ({
      id: animationId(animation),
      name: typeof animation.animationName === 'string' ? animation.animationName : '',
      time: animation.currentTime,
      state: animation.playState,
    })),
    transforms: ['.lens-body', '.lens-core', '.lens-orbit', '.lens-shine'].map(selector => {
      const element = document.querySelector(selector);
      if (!element) return {selector, transform: null, animation: null};
      const style = getComputedStyle(element);
      return {selector, transform: style.transform, animation: style.animationName};
    }),
  });
})())JS";

// The page's answer to the reduced-motion media query.
inline constexpr std::string_view reducedMotionQuery = "matchMedia('(prefers-reduced-motion: reduce)').matches";

// Each animation's current time and play state: equal in two samples only
// when nothing plays.
inline constexpr std::string_view animationSampler =
    "JSON.stringify(document.getAnimations().map(a=>({time:a.currentTime,state:a.playState})))";

// The viewport, whether the document is more than one point wider, and every
// rendered button, input and select with its bounds.
inline constexpr std::string_view geometryProbe =
    "JSON.stringify({width:innerWidth,height:innerHeight,horizontal_overflow:document.documentElement.scrollWidth>"
    "innerWidth+1,controls:Array.from(document.querySelectorAll('button,input,select')).filter(e=>e.getClientRects()."
    "length).map(e=>{const r=e.getBoundingClientRect();return "
    "{id:e.id,text:e.innerText,x:r.x,y:r.y,width:r.width,height:r.height,disabled:e.disabled}})})";

// A panel of two 100-pixel buttons, "acceptance-negative-a" at left 0 and
// "acceptance-negative-b" at left 40: a known 60-pixel overlap.
inline constexpr std::string_view negativeFixture = R"JS((() => {
  const panel = document.createElement('div');
  panel.id = 'acceptance-negative-fixture';
  panel.style.cssText = 'position:absolute;left:600px;top:650px;width:300px;height:100px';
  for (const [id, left] of [['acceptance-negative-a', 0], ['acceptance-negative-b', 40]]) {
    const button = document.createElement('button');
    button.id = id;
    button.textContent = id;
    button.style.cssText = `position:absolute;left:${left}px;top:0;width:100px;height:50px`;
    panel.appendChild(button);
  }
  document.body.appendChild(panel);
})())JS";

}  // namespace quorbelui::workbench::acceptance_scripts

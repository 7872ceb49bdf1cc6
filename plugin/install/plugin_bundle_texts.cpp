// The prose and scripts of the plug-in bundle.

#include "plugin/install/plugin_bundle.hpp"
#include "plugin/install/plugin_settings.hpp"

namespace quorbelui::cli::PluginBundle {
namespace {

constexpr std::string_view kCursorRuleFrontMatter =
    "---\n"
    "description: QuorbelUI deterministic UI verification for SwiftUI, AppKit, macOS, and web\n"
    "globs: [\"**/*.swift\", \"**/*.tsx\", \"**/*.jsx\", \"**/*.astro\", \"**/*.vue\", \"**/*.html\", \"**/*.css\"]\n"
    "alwaysApply: false\n"
    "---\n";

constexpr std::string_view kLauncherHead = R"sh(#!/bin/sh
set -eu

# Prints the first usable quorbelui: $QUORBELUI_BIN, then the fixed install
# locations (under $QUORBELUI_SEARCH_ROOT when set), then the search path.
resolve_quorbelui() {
  if [ -n "${QUORBELUI_BIN:-}" ] && [ -f "$QUORBELUI_BIN" ] && [ -x "$QUORBELUI_BIN" ]; then
    printf '%s\n' "$QUORBELUI_BIN"
    return 0
  fi
  root="${QUORBELUI_SEARCH_ROOT:-}"
  for candidate in "${HOME:-}/.local/bin/quorbelui" "$root/usr/local/bin/quorbelui" "$root/usr/bin/quorbelui"; do
    if [ -f "$candidate" ] && [ -x "$candidate" ]; then
      printf '%s\n' "$candidate"
      return 0
    fi
  done
  command -v quorbelui 2>/dev/null || return 1
}

if quorbelui_path="$(resolve_quorbelui)"; then
  exec "$quorbelui_path" mcp "$@"
fi
echo "quorbelui: binary not found. Download QuorbelUI from )sh";
constexpr std::string_view kLauncherTail = R"sh( or install the quorbelui program to ~/.local/bin/quorbelui." >&2
exit 2
)sh";

}  // namespace

const std::string_view description =
    "Deterministic UI verification, layout linting, and atomic act-and-observe for SwiftUI, AppKit, macOS "
    "Accessibility/Vision, iOS/visionOS Simulators, and web browsers (36 MCP tools).";

const std::string_view homepageURL = PluginSettings::homepageURL;

const std::string_view rulesMarkdown = R"md(# QuorbelUI Verification Policy

Prefer QuorbelUI's deterministic semantic verification over screenshot-wait-click-confirm loops:

1. **Declared Project Checks First**: When `.quorbelui/checks.json` exists in a repository, run `quorbelui check` after every UI change to verify each declared SwiftUI, AppKit, live-app and web surface.
2. **In-Process SwiftUI Scenarios**: Use `list_scenarios`, `render`, `verify`, `actions`, `act`, `sweep` and `baseline_diff` for fast, windowless layout and state verification.
3. **Headless AppKit / SwiftUI Runners**: Use `judge_appkit` (with `deny_system_access: true` when a view touches Keychain or network at render time) and `quorbelui discover` to audit views without launching the full app.
4. **Running macOS Apps (Zero Adoption)**: Use `live_inspect`, `live_verify`, `live_query`, `live_act` (always supplying `expect_text`), `live_capture`, `live_vision_inspect` / `live_vision_act` for windows without an accessibility tree, and `live_script` (bounded AppleScript/JXA).
5. **Web & Browser Verification**: Use `web_open`, `web_render`, `web_verify`, `web_act` (`action: "credential"` for secrets), `web_upload`, `web_download`, `web_eval`, `web_capture`, `web_handoff` (human CAPTCHA/SSO/Passkey gates) and `web_close`.
6. **Three-Valued Exit Semantics**: Exit `0` = PASS, exit `1` = UI FAIL with cited findings, exit `2` = unavailable / could-not-verify; never confuse exit `2` with a UI defect.
)md";

const std::string_view skillMarkdown = R"md(---
name: quorbelui-verify
description: Verify, inspect, and drive SwiftUI, AppKit, live macOS apps, iOS/visionOS simulators, and web pages deterministically with QuorbelUI's 36 MCP tools and CLI — replacing screenshot-wait-click loops with settled semantic trees and atomic act-and-observe quorbels.
---

# QuorbelUI — Agent Verification Skill

Use QuorbelUI whenever you build, audit, debug or test SwiftUI, AppKit, running macOS applications or web applications.

## Quick Setup

- Run the project's declared UI gates with `quorbelui check` (reads `.quorbelui/checks.json`).
- Discover uncovered SwiftUI/AppKit views with `quorbelui discover Sources --uncovered --summary`.

## Choosing the Right Surface (36 MCP Tools)

### 1. In-Process SwiftUI Scenarios (`QuorbelUIProbe`)

Fastest loop (~40–50 ms, windowless, deterministic virtual-clock settle):

- `list_scenarios` — list every registered scenario.
- `render(scenario, pixels?)` — print the settled semantic tree, optionally with pixels.
- `focus(scenario, node_path)` — narrow the tree to one node.
- `actions(scenario)` — list the probes and their verbs (`tap`, `toggle`, `setText`, `setSlider`).
- `act(scenario, action, probe, text?, value?, include_tree?)` — act, settle, and return the `TreeDelta` and `Quorbel`.
- `verify(scenario, baseline?, cross_validate?)` — judge with the rules `sibling-overlap`, `content-overlap`, `clipped-content`, `offscreen`, `tap-target`, `truncation`, `low-contrast`, `zero-size`.
- `sweep(scenario, variants?)` — render across a variant matrix.
- `baseline_diff(scenario)` — show drift from the baseline; accepting one is command-line only, `quorbelui baseline <name> --update --accept`.
- `visualize(scenario | pid | app | profile, pixels?, surface?)` — draw the tree as a wireframe.

### 2. Headless AppKit & SwiftUI Subject Runners (`QuorbelUIAppKit`)

- `judge_appkit(runner, subject?, include_tree?, act?, deny_system_access?)` — judge a runner's subject headlessly; pass `deny_system_access: true` when a view reads Keychain or network on appear.

### 3. Live Running macOS Applications (`QuorbelUIWitness` — Zero Code Changes)

- `live_inspect(pid | app, surface?)` — read a surface (`window:0`, `toolbar:0`, `menubar`, `extras`).
- `live_verify(pid | app, surface?, expect_text?)` — judge a running app's surface.
- `live_query(pid | app, target, surface?, navigate?, navigate_surface?, timeout?)` — read the rows of a list.
- `live_act(pid | app, path, action, value?, expect_text?, timeout?, detail?, max_findings?)` — act and observe; always supply `expect_text`, since the rule `live-outcome-unasserted` fails bare acts.
- `live_capture(pid | app, surface?, output_path?, baseline_path?, timeout?)` — single-window PNG with an optional `PixelDiff`.
- `live_vision_inspect(pid | app, surface?, include_rectangles?, timeout?)` and `live_vision_act(...)` — read and drive windows without an accessibility tree.
- `live_script(script, language?, pid?, app?, surface?, expect_text?, allow_menu_activate?, timeout?)` — run bounded AppleScript/JXA.

### 4. Web & Browser Automation (`QuorbelUIWeb` — Isolated Warm CDP Profiles)

- `judge_web(runner, subject)` — judge a web runner's subject.
- `web_list()` / `web_open(url, profile?)` / `web_close(profile?)` — manage warm browser profiles.
- `web_render(profile?)` / `web_verify(profile?, expect_text?)` — read or judge the page.
- `web_act(profile?, action, node?, text?, credential?, key?, modifiers?, expect_text?)` — act on the page; use `action: "credential"` for secrets.
- `web_upload(profile?, node, files, expect_text?)` and `web_download(profile?, node?, url?, output_dir?, timeout?)` — move files in and out.
- `web_eval(profile?, expression, node?)` — evaluate an expression (256 KB cap, secret redaction).
- `web_capture(profile?, node?, output_path?, baseline_path?)` — capture the page or one node to PNG.
- `web_handoff(profile?, url?, cdp_url?, expect_text?, expect_url?, timeout?, keep_headed?)` — hand a CAPTCHA, SSO or passkey gate to a human.

### 5. iOS / iPadOS / visionOS Simulators (`SimulatorRuntime` — No TCC Prompts)

- `simulator_list()` — the booted devices (`xcrun simctl list devices booted -j`).
- `simulator_render(device?, bundle_id?, appearance?, content_size?)` — read the simulator's screen as a tree.
- `simulator_verify(device?, bundle_id?, appearance?, content_size?, expect_text?)` — judge the simulator's screen.
- `simulator_act(device?, bundle_id?, action, value?, x?, y?, end_x?, end_y?, expect_text?)` — act with `tap`/`swipe`/`scroll`/`appearance`/`content_size`/`open_url`, observing `TreeDiff` and `Quorbel`.

### 6. Project Checks & 4-Viewport Light/Dark Matrix

- `check_project(root?, filter?, matrix?, matrix_preset?, format?)` — run the declared checks (formats `json`/`sarif`/`markdown`).
- `flow_run(spec_path?, spec_json?, name?, scenario?, url?, actions?, expect_text?)` — run an `open -> act -> verify -> diff` journey and return its `FlowTrace`.
)md";

std::string cursorRuleMDC() { return std::string(kCursorRuleFrontMatter) + std::string(rulesMarkdown); }

std::string launcherScript() {
  return std::string(kLauncherHead) + std::string(PluginSettings::homepageURL) + std::string(kLauncherTail);
}

std::string smitheryYaml(std::string_view version) {
  std::string package = "'" + std::string(PluginSettings::packageReference) + "@" + std::string(version) + "'";
  return "# Smithery / Arcade MCP registry configuration for QuorbelUI\n"
         "startCommand:\n"
         "  type: stdio\n"
         "  configSchema:\n"
         "    type: object\n"
         "    properties:\n"
         "      readOnly:\n"
         "        type: boolean\n"
         "        default: false\n"
         "        description: Expose only read-only verification and inspection tools.\n"
         "  commandFunction: |-\n"
         "    (config) => ({ command: 'npx', args: config.readOnly ? ['-y', " +
         package + ", '--read-only'] : ['-y', " + package + "] })\n";
}

}  // namespace quorbelui::cli::PluginBundle

#!/bin/bash
# The workbench's acceptance run, end to end: prepares a fresh output root
# (0700, in $TMPDIR) with two projects and a configuration, starts the
# fixture server, runs the packaged application with --acceptance-config and
# prints the output root, the report's status and error and the PNG
# snapshots; after a pass, judges the negative control and the final tree.
# The output root is kept for review. Exits with the application's status
# (0 passed, 2 not), or 2 when the judge misses the negative control's
# overlap or finds anything in the final tree: the page passes its own
# judge. Needs an X display (xvfb-run -a).
#
#   scripts/workbench-acceptance.sh [--reduced-motion] [--motion-host M] [--page-variant V]
#
# --reduced-motion   runs under GTK settings with animations off
# --motion-host M    "detached" (default), "invisible-window" or "offscreen-window"
# --page-variant V   runs a copy of the application tree whose page is broken:
#                    "reduced-motion-ignored" keeps animating under reduced
#                    motion; "url-switch-lost-text" drops a URL check's expected text
# QUORBELUI_BUILD_DIR names the build folder (default: build in the checkout).
set -u

repo=$(cd "$(dirname "$0")/.." && pwd -P)
build=$(realpath "${QUORBELUI_BUILD_DIR:-$repo/build}")
reduced=0
motion_host=
variant=

fail() {
  echo "workbench-acceptance: $1" >&2
  exit 2
}

while [ $# -gt 0 ]; do
  case "$1" in
    --reduced-motion) reduced=1 ;;
    --motion-host) [ $# -ge 2 ] || fail "--motion-host needs a mode"; motion_host=$2; shift ;;
    --page-variant) [ $# -ge 2 ] || fail "--page-variant needs a name"; variant=$2; shift ;;
    *) fail "unknown argument '$1'" ;;
  esac
  shift
done

app="$build/QuorbelUI.app"
fixture_server="$build/test-programs/acceptance_fixture_server"
[ -x "$app/Contents/MacOS/QuorbelUIWorkbench" ] || fail "no application tree at $app (build the workbench target)"
[ -x "$fixture_server" ] || fail "no fixture server at $fixture_server (build workbench_gtk_tests)"
[ -n "${DISPLAY:-}" ] || fail "no X display; run under xvfb-run -a"

# Scratch space outside the output root, removed at the end; the root stays.
work=$(mktemp -d "${TMPDIR:-/tmp}/workbench-acceptance-work.XXXXXX") || fail "cannot make a scratch folder"
server_pid=
cleanup() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null
    wait "$server_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# The consumer project's runner, built once per build folder against the
# build tree's QuorbelUI package.
runner_build="$build/acceptance-consumer-runner"
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
c_compiler=$(sed -n 's/^CMAKE_C_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
if [ ! -f "$runner_build/build.ninja" ]; then
  cmake -S "$repo/workbench/gtk/tests/acceptance/consumer_runner" -B "$runner_build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DQuorbelUI_DIR="$build" -DCMAKE_CXX_COMPILER="$compiler" \
    -DCMAKE_C_COMPILER="$c_compiler" >"$work/runner-configure.log" 2>&1 ||
    { cat "$work/runner-configure.log" >&2; fail "cannot configure the consumer runner"; }
fi
cmake --build "$runner_build" >"$work/runner-build.log" 2>&1 ||
  { cat "$work/runner-build.log" >&2; fail "cannot build the consumer runner"; }
runner="$runner_build/consumer-runner"

# A page variant runs from a copied application tree with its page changed.
if [ -n "$variant" ]; then
  cp -R "$app" "$work/QuorbelUI.app" || fail "cannot copy the application tree"
  app="$work/QuorbelUI.app"
  page="$app/Contents/Resources/QuorbelUI_QuorbelUIWorkbench.bundle/Resources"
  case "$variant" in
    reduced-motion-ignored)
      sed -i 's/prefers-reduced-motion: reduce/prefers-reduced-motion: no-such-value/' "$page/app.css" "$page/app.js" ;;
    url-switch-lost-text)
      sed -i "s/if (!allowed.has(key)) continue;/if (!allowed.has(key) || key === 'expectText') continue;/" \
        "$page/app.js" ;;
    *) fail "unknown page variant '$variant'" ;;
  esac
fi

# Xvfb has no GPU: WebKit's DMA-BUF renderer would leave the snapshots
# showing a frame from before the page last changed.
export WEBKIT_DISABLE_DMABUF_RENDERER=1

# The web check's real Chromium, through the wrapper that gives it the
# switches a test machine needs (no sandbox as root, no GPU).
export QUORBELUI_WEB_BROWSER="${QUORBELUI_WEB_BROWSER:-$repo/web/tests/browser/scripts/test-chromium}"

if [ "$reduced" -eq 1 ]; then
  mkdir -p "$work/config/gtk-3.0"
  printf '[Settings]\ngtk-enable-animations=0\n' >"$work/config/gtk-3.0/settings.ini"
  export XDG_CONFIG_HOME="$work/config"
fi

root=$(mktemp -d "${TMPDIR:-/tmp}/workbench-acceptance.XXXXXX") || fail "cannot make the output root"
root=$(realpath "$root")
chmod 0700 "$root"

project_a="$root/project-a"
project_b="$root/project-b"
mkdir -p "$project_a/.quorbelui" "$project_b/.quorbelui"
printf '{"runner":"%s"}' "$runner" >"$project_a/.quorbelui/config.json"
printf '{"checks":[{"name":"Consumer check","kind":"scenario","scenario":"consumer-settings"}]}' \
  >"$project_a/.quorbelui/checks.json"
printf '{"checks":[{"name":"Rendered view","kind":"web","runner":"tools/render-page","subject":"checkout"}]}' \
  >"$project_b/.quorbelui/checks.json"

mkfifo "$work/fixture-url"
"$fixture_server" "$root" >"$work/fixture-url" &
server_pid=$!
read -r fixture_url <"$work/fixture-url" || fail "the fixture server did not start"

run_id=$(cat /proc/sys/kernel/random/uuid)
config="$root/acceptance-config.json"
{
  printf '{"schema":1,"run_id":"%s","output_root":"%s","project_a":"%s","project_b":"%s",' \
    "$run_id" "$root" "$project_a" "$project_b"
  printf '"fixture_url":"%s","timeout_seconds":240' "$fixture_url"
  [ -n "$motion_host" ] && printf ',"motion_host":"%s"' "$motion_host"
  printf '}'
} >"$config"

"$app/Contents/MacOS/QuorbelUIWorkbench" --acceptance-config "$config"
status=$?

kill "$server_pid" 2>/dev/null
wait "$server_pid" 2>/dev/null
server_pid=

echo "output root: $root"
report="$root/native-report.json"
if [ -f "$report" ]; then
  /usr/bin/python3 - "$report" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
print("status:", report["status"])
if report["error"]:
    print("error:", report["error"])
PY
else
  echo "status: no report"
fi
for png in "$root"/*.png; do
  [ -e "$png" ] && echo "snapshot: $png"
done

# The negative control proves the judge sees what the probe observed: its
# two fixture nodes overlap there and nowhere in the final tree.
negative_overlaps() {
  "$app/Contents/Helpers/quorbelui" judge --web "$1" | /usr/bin/python3 -c '
import json, sys
findings = json.load(sys.stdin).get("findings", [])
print(sum(1 for f in findings if f.get("rule") == "sibling-overlap"
          and "acceptance-negative-a" in f.get("message", "")
          and "acceptance-negative-b" in f.get("message", "")))'
}
if [ "$status" -eq 0 ]; then
  in_negative=$(negative_overlaps "$root/negative-tree.json")
  in_final=$(negative_overlaps "$root/final-tree.json")
  echo "negative control: $in_negative overlap(s) in negative-tree.json, ${in_final:-?} in final-tree.json"
  if [ "$in_negative" != 1 ] || [ "$in_final" != 0 ]; then
    echo "workbench-acceptance: the judge did not report the negative control's overlap alone" >&2
    status=2
  fi
  final_findings=$("$app/Contents/Helpers/quorbelui" judge --web "$root/final-tree.json" | /usr/bin/python3 -c '
import json, sys
for f in json.load(sys.stdin).get("findings", []):
    print(f.get("severity"), f.get("rule"), f.get("message"))')
  if [ -n "$final_findings" ]; then
    printf '%s\n' "$final_findings" >&2
    echo "workbench-acceptance: the page does not pass its own judge" >&2
    status=2
  fi
fi
exit "$status"

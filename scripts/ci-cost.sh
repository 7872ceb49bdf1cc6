#!/usr/bin/env bash
# Runs .ci/run in a clean clone of the committed HEAD and prints what it cost:
# wall time, CPU time (user + system, children included), then the ten most
# expensive build steps of each build folder and the ten slowest tests
# (the lists are cut by reading every line: under pipefail, a reader that
# stops early would end the script).
#   scripts/ci-cost.sh [--keep]   (--keep leaves the clone and prints its path)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
keep=0
[ "${1:-}" = "--keep" ] && keep=1

work=$(mktemp -d "${TMPDIR:-/tmp}/ci-cost.XXXXXX")
if [ $keep -eq 0 ]; then trap 'rm -rf "$work"' EXIT; fi
git clone -q "$repo" "$work/clone"
cd "$work/clone"

status=0
/usr/bin/time -f '%e %U %S' -o "$work/time" .ci/run > "$work/ci.log" 2>&1 || status=$?
if [ $status -ne 0 ]; then
  tail -n 60 "$work/ci.log"
  echo "ci-cost: .ci/run failed with status $status (log: $work/ci.log)"
fi
read -r wall user sys < <(tail -n 1 "$work/time")
awk -v w="$wall" -v u="$user" -v s="$sys" 'BEGIN {
  printf "wall %.1f min, cpu %.1f min (user %.1f, system %.1f)\n", w/60, (u+s)/60, u/60, s/60 }'

for b in build build-fuzz; do
  [ -f "$b/.ninja_log" ] || continue
  echo "== $b: build steps, total and ten most expensive (s)"
  # .ninja_log: start end mtime output hash, in milliseconds.
  awk 'NR > 1 { t = ($2 - $1) / 1000; sum += t; print t, $4 } END { printf "%.1f total\n", sum > "/dev/stderr" }' \
    "$b/.ninja_log" 2>&1 >/dev/null
  awk 'NR > 1 { printf "%.1f %s\n", ($2 - $1) / 1000, $4 }' "$b/.ninja_log" | sort -rn | awk 'NR <= 10'
done
for b in build build-fuzz; do
  cost="$b/Testing/Temporary/CTestCostData.txt"
  [ -f "$cost" ] || continue
  echo "== $b: tests, total and ten slowest (s)"
  # CTestCostData: name runs average-cost, then a "---" line and the failed tests.
  awk '/^---/ { exit } NF == 3 { sum += $3 } END { printf "%.1f total\n", sum }' "$cost"
  awk '/^---/ { exit } NF == 3 { printf "%.1f %s\n", $3, $1 }' "$cost" | sort -rn | awk 'NR <= 10'
done
[ $keep -eq 1 ] && echo "clone kept in $work/clone"
exit $status

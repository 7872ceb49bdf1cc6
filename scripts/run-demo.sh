#!/bin/sh
# Runs the built-in demonstration with the given quorbelui program, from a
# fresh temporary folder (so no project's configuration applies): the list of
# scenarios, each scenario's summary, and one toggle step. Each scenario must
# end with its expected status: 1 for the four with a defect, 0 for the clean
# and toggle scenarios. Any command that ends with status 2 fails the run.
set -u

program=$(realpath "$1")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1

fail() {
  echo "demo: $1" >&2
  exit 1
}

"$program" list || fail "list ended with status $?"
echo >&2 # the note on standard error ends without a line feed
echo
for pair in demo-truncating-label:1 demo-overlapping-badges:1 demo-offscreen-button:1 \
  demo-undersized-tap-target:1 demo-toggle-layout:0 demo-clean-settings:0; do
  name=${pair%:*}
  expected=${pair#*:}
  "$program" verify "$name" --summary
  status=$?
  [ "$status" -eq "$expected" ] || fail "verify $name ended with status $status, expected $expected"
  echo
done
"$program" act demo-toggle-layout toggle advanced-toggle --pretty
status=$?
[ "$status" -ne 2 ] || fail "act demo-toggle-layout toggle advanced-toggle ended with status 2"

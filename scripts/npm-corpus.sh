# shellcheck shell=bash
# The part of the corpus fetchers they share, sourced by them.
#
# fetch_npm_corpus <label> <list> <cache> reads the list's lines
# "<name@version> <sha512 integrity>" (blank lines and # comments skipped),
# fetches each package not yet in the cache with `npm pack` (no dependencies,
# no scripts), checks it against its pinned sha512 and hands it to the
# caller's `unpack_package <tarball> <folder> <work folder> <name@version>`,
# which fills <cache>/<name@version>/. Packages already there are kept.

# Stops the fetch with one line naming the package and the cause.
corpus_fail() {
  echo "install-deps: cannot fetch the $corpus_label corpus package $1: $2" >&2
  exit 1
}

fetch_npm_corpus() {
  corpus_label=$1
  local list=$2 cache=$3 spec integrity folder tarball actual
  mkdir -p "$cache"
  while read -r spec integrity; do
    case "$spec" in '' | '#'*) continue ;; esac
    folder="$cache/${spec//\//_}"
    [ -f "$folder/.integrity" ] && [ "$(cat "$folder/.integrity")" = "$integrity" ] && continue
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    command -v npm >/dev/null || corpus_fail "$spec" "npm is not installed"
    (cd "$work" && npm pack "$spec" --ignore-scripts --silent >/dev/null 2>"$work/npm.log") ||
      corpus_fail "$spec" "$(tail -n 1 "$work/npm.log")"
    tarball=$(ls "$work"/*.tgz 2>/dev/null | head -n 1)
    [ -n "$tarball" ] || corpus_fail "$spec" "npm pack wrote no tarball"
    actual="sha512-$(openssl dgst -sha512 -binary "$tarball" | base64 -w 0)"
    [ "$actual" = "$integrity" ] || corpus_fail "$spec" "checksum $actual differs from the pinned one"
    unpack_package "$tarball" "$folder" "$work" "$spec"
    echo "$integrity" >"$folder/.integrity"
    rm -rf "$work"
    trap - EXIT
  done <"$list"
}

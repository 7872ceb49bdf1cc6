#!/usr/bin/env bash
# Fetches the real pages that the web corpus test verifies: each package of
# web/tests/corpus/packages.txt with `npm pack` (no dependencies, no scripts),
# checked against its pinned sha512 and unpacked whole (pages need their style
# sheets, fonts and images) under .cache/web-corpus/<name@version>/. Packages
# already there are kept.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/npm-corpus.sh"

unpack_package() {
  rm -rf "$2"
  mkdir -p "$2"
  tar -xzf "$1" -C "$2" --strip-components=1 --no-same-owner || corpus_fail "$4" "the tarball cannot be unpacked"
}

fetch_npm_corpus web "$root/web/tests/corpus/packages.txt" "$root/.cache/web-corpus"

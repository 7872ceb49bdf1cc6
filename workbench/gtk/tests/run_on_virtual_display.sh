#!/bin/sh
# Runs a test program of the GTK workbench on a private Xvfb display. WebKit's
# DMA-BUF renderer needs a GPU the display lacks; as root, WebKit refuses its
# sandbox, so root's runs switch it off. Only this wrapper sets either.
export WEBKIT_DISABLE_DMABUF_RENDERER=1
# In the sanitizer build, the checkers skip what system libraries do alone.
here=$(cd "$(dirname "$0")" && pwd)
export LSAN_OPTIONS="suppressions=$here/system_library_leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="suppressions=$here/system_library_type_checks.supp${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
# A GUI test drives WebKit and Chromium beside other tests' browsers: the
# browser deadlines are stretched so that a busy machine is not taken for a
# page that stopped answering. No GUI test waits out one of them.
export QUORBELUI_WEB_TIMEOUT_SCALE="${QUORBELUI_WEB_TIMEOUT_SCALE:-3}"
if [ "$(id -u)" = 0 ]; then
  export WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS=1
fi
# Parallel runs start their search for a free display at different numbers.
exec xvfb-run -a -n $((100 + $$ % 800)) "$@"

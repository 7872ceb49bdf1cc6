#!/bin/sh
# Runs a test program of the GTK workbench on a private Xvfb display. WebKit's
# DMA-BUF renderer needs a GPU the display lacks; as root, WebKit refuses its
# sandbox, so root's runs switch it off. Only this wrapper sets either.
export WEBKIT_DISABLE_DMABUF_RENDERER=1
if [ "$(id -u)" = 0 ]; then
  export WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS=1
fi
# Parallel runs start their search for a free display at different numbers.
exec xvfb-run -a -n $((100 + $$ % 800)) "$@"

#!/usr/bin/env bash
# precompress.sh FILE...: FILE.gz (gzip -9) and, when Debian's brotli is installed,
# FILE.br (quality 11) beside each file, for a server that sends them as they are
# (tools/web/serve.py). Both keep the original's time, so a stale copy can be told.
set -euo pipefail
have_brotli=0
command -v brotli >/dev/null && have_brotli=1
for f in "$@"; do
  gzip -9 -n -k -f "$f" && touch -r "$f" "$f.gz"
  if [ $have_brotli = 1 ]; then
    brotli -q 11 -f -k -o "$f.br" "$f" && touch -r "$f" "$f.br"
  fi
done

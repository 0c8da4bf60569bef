#!/usr/bin/env bash
# The browser test's node packages (puppeteer-core, driving the system's chromium) in DIR.
set -euo pipefail
DIR=${1:?usage: test-tools.sh DIR}
VERSION=24.43.1
if [ "$(node -p "try { require('$DIR/node_modules/puppeteer-core/package.json').version } catch { '' }")" != "$VERSION" ]; then
  mkdir -p "$DIR"
  # Node trusts only the certificates it was built with; a registry reached through a proxy
  # with a certificate of its own is trusted through the system's store, as apt and curl do.
  if [ -z "${NODE_EXTRA_CA_CERTS:-}" ] && [ -r /etc/ssl/certs/ca-certificates.crt ]; then
    export NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt
  fi
  # It drives the chromium on PATH: no browser of its own is downloaded.
  PUPPETEER_SKIP_DOWNLOAD=1 npm install --prefix "$DIR" --no-audit --no-fund --no-save \
    "puppeteer-core@$VERSION" >/dev/null
fi

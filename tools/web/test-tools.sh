#!/usr/bin/env bash
# The browser test's node packages (puppeteer-core, driving the system's chromium) in DIR.
set -euo pipefail
DIR=${1:?usage: test-tools.sh DIR}
VERSION=24.43.1
if [ "$(node -p "try { require('$DIR/node_modules/puppeteer-core/package.json').version } catch { '' }")" != "$VERSION" ]; then
  mkdir -p "$DIR"
  # It drives the chromium on PATH: no browser of its own is downloaded.
  PUPPETEER_SKIP_DOWNLOAD=1 npm install --prefix "$DIR" --no-audit --no-fund --no-save \
    "puppeteer-core@$VERSION" >/dev/null
fi

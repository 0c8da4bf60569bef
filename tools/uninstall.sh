#!/usr/bin/env bash
# Removes what `make install` installed: every file in the build's install manifest, then
# the folders of our own that are left empty (never a shared one such as bin/). DESTDIR is
# honoured as by the install (the manifest lists the paths without it).
#   [DESTDIR=DIR] tools/uninstall.sh BUILD_DIR
set -euo pipefail
manifest="${1:?usage: $0 BUILD_DIR}/install_manifest.txt"
if [ ! -f "$manifest" ]; then
  echo "nothing to uninstall: $manifest not found (run make install first)" >&2
  exit 1
fi
removed=0
dest=${DESTDIR:-}
while IFS= read -r f || [ -n "$f" ]; do
  [ -n "$f" ] || continue
  f=$dest$f
  if [ -e "$f" ] || [ -L "$f" ]; then rm -f -- "$f"; removed=$((removed + 1)); fi
done < "$manifest"
# Our own folders, deepest first, removed only when empty.
{ cat "$manifest"; echo; } | grep -E '/(share/fishmerge|share/doc/fishmerge|include/reef|cmake/Reef)/' \
  | sed "s|^|$dest|" | xargs -r -d '\n' -n1 dirname | sort -ru | while IFS= read -r d; do
    while [ -d "$d" ] && rmdir -- "$d" 2>/dev/null; do
      case "$d" in */share/fishmerge|*/share/doc/fishmerge|*/include/reef|*/cmake/Reef) break ;; esac
      d=$(dirname -- "$d")
    done
  done
rm -f -- "$manifest"
echo "removed $removed files"

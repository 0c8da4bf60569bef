#!/usr/bin/env bash
# man_options_test.sh GAME MAN_PAGE
# Every option `GAME --help` lists has its own entry in the man page (a .B/.BI line naming
# it), so the page cannot fall behind when an option is added.
set -euo pipefail
game=$1 page=$2
fail() { echo "man_options_test: $*" >&2; exit 1; }

help=$("$game" --help) || fail "--help failed"
options=$(grep -oE '^[[:space:]]*--[a-z][a-z-]*' <<<"$help" | tr -d ' \t' | sort -u)
[ "$(wc -l <<<"$options")" -ge 5 ] || fail "too few options read from --help: $options"
# roff writes a hyphen as \-; the entries are the .B/.BI lines of the OPTIONS section.
entries=$(sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$page" | sed 's/\\-/-/g' | grep -E '^\.BI? ' \
  | awk '{print $2}' | sort -u)
missing=$(comm -23 <(echo "$options") <(echo "$entries"))
[ -z "$missing" ] || fail "options of --help without a man page entry: $(echo $missing)"
stale=$(comm -13 <(echo "$options") <(echo "$entries"))
[ -z "$stale" ] || fail "man page entries --help does not list: $(echo $stale)"
echo "man_options_test: ok ($(echo $options))"

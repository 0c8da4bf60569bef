#!/usr/bin/env bash
# run_flow.sh FISHMERGE CONTENT_DIR OUT_DIR CHECK STEP...
# Runs the scripts one after another as separate starts of the game in ONE fresh data
# folder (so later runs see what earlier ones saved), then runs the named check on the
# settings database. ${OUT} in a script is replaced by OUT_DIR (screenshots), ${DATA} by the
# data folder.
# A step "save:FIELD=JSON" between scripts sets one member of the stored save record
# (e.g. save:levelNowList=[3,5,3,5,-1,-1,-1,-1]), to start the next run from a prepared
# board.
set -u
exe=$1 content=$2 out=$3 check=$4
shift 4
data=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$data" "$work"' EXIT
mkdir -p "$out"
# A browser must never start from a test: the opener is a stand-in that logs its argument.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "$1" >> "%s/opened"\n' "$work" > "$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
db="$data/settings.db"
path="$work/bin:$PATH"
case "$check" in
  documents-no-opener) rm "$work/bin/xdg-open"; path="$work/bin" ;;  # no opener at all
  documents-opener-fails) printf '#!/bin/sh\nexit 3\n' > "$work/bin/xdg-open" ;;  # no browser
esac
# "args:OPTION" adds an option to every later start, "env:NAME=VALUE" an environment variable
# (${DATA} in VALUE is the data folder).
extra=() envs=()
for script in "$@"; do
  case "$script" in
    args:*) extra+=("${script#args:}"); continue ;;
    env:*) e=${script#env:}; envs+=("${e//\${DATA\}/$data}"); continue ;;
    save:*)
      member=${script#save:}
      field=${member%%=*} json=${member#*=}
      record="FROM settings WHERE key = 'gameGameSave+SaveData'"
      sqlite3 "$db" "UPDATE settings SET value = json_set(value, '\$.$field', json('$json')) WHERE key = 'gameGameSave+SaveData';" &&
        [ -n "$(sqlite3 "$db" "SELECT json_type(value, '\$.$field') $record;")" ] ||
        { echo "run_flow: cannot set $field in the save" >&2; exit 1; }
      continue ;;
  esac
  sed "s|\${OUT}|$out|g; s|\${DATA}|$data|g" "$script" > "$work/$(basename "$script")"
  env PATH="$path" "${envs[@]}" "$exe" --headless --data-dir "$data" --content "$content" --seed 1 \
    --clock "2021-09-05 20:38:16" --script "$work/$(basename "$script")" "${extra[@]}" 2>"$work/err"
  rc=$?
  cat "$work/err" >&2
  [ $rc = 0 ] || { echo "run_flow: $script failed" >&2; exit 1; }
  # Every window a flow opens must come with its references wired.
  ! grep -q 'left empty at start' "$work/err" ||
    { echo "run_flow: $script: a component started with an empty reference" >&2; exit 1; }
done
value() { sqlite3 "$db" "SELECT value FROM settings WHERE key = '$1';"; }
documents_opened() {
  grep -q 'docs/agreement.html' "$work/opened" && grep -q 'docs/privacy.html' "$work/opened" ||
    { echo "run_flow: documents not opened: $(cat "$work/opened" 2>/dev/null)" >&2; return 1; }
  ! grep -qv '^file://' "$work/opened" || { echo "run_flow: not file addresses" >&2; return 1; }
}
case "$check" in
  consent-stored)
    [ "$(value agree)" = 1 ] || { echo "run_flow: agree not stored" >&2; exit 1; }
    [ "$(value Singin)" = 1 ] || { echo "run_flow: Singin not stored" >&2; exit 1; } ;;
  nothing-stored)
    n=$(sqlite3 "$db" "SELECT count(*) FROM settings;" 2>/dev/null || echo 0)
    [ "$n" = 0 ] || { echo "run_flow: $n settings stored after a refusal" >&2; exit 1; } ;;
  documents-opened) documents_opened || exit 1 ;;
  settings-stored)
    # Music switched off, then on again in the second run; sound left off.
    [ "$(value _can_play_music)" = 1 ] && [ "$(value _can_play_sound)" = 0 ] ||
      { echo "run_flow: switches stored as music=$(value _can_play_music) sound=$(value _can_play_sound)" >&2; exit 1; }
    documents_opened || exit 1 ;;
  merge-whole)
    # The stored record itself (the loader's repair would hide a missing unlock step).
    field() { sqlite3 "$db" "SELECT json_extract(value, '\$.$1') FROM settings WHERE key = 'gameGameSave+SaveData';"; }
    [ "$(field unLockLevel)" = 1 ] && [ "$(field 'levelNowList[1]')" = 1 ] && [ "$(field mixCount)" = 1 ] ||
      { echo "run_flow: half a merge stored: $(sqlite3 "$db" "SELECT value FROM settings WHERE key = 'gameGameSave+SaveData';")" >&2; exit 1; } ;;
  documents-no-opener) ;;  # the script sees the tip
  documents-opener-fails)
    grep -q 'showtips无法打开文档' "$data/fishmerge.log" ||
      { echo "run_flow: no tip after the opener failed" >&2; exit 1; } ;;
  language-en-stored)
    [ "$(value game_language)" = EN ] ||
      { echo "run_flow: language stored as \"$(value game_language)\"" >&2; exit 1; } ;;
  export-written)
    # The export: one file in the exchange folder, its header and the record as stored then.
    f=$(ls "$data"/downloads/fishmerge-save-*.json 2>/dev/null)
    [ "$(echo "$f" | grep -c .)" = 1 ] || { echo "run_flow: exports: $f" >&2; exit 1; }
    head -c 80 "$f" | grep -q '^{"format":"fishmerge-save","version":1,"exported":"' &&
      [ "$(sqlite3 "$db" "SELECT json_extract(readfile('$f'), '\$.save.levelNowList');")" = '[0,-1,-1,-1,-1,-1,-1,-1]' ] ||
      { echo "run_flow: the export is not the save as exported: $(cat "$f")" >&2; exit 1; } ;;
  none) ;;
esac
exit 0

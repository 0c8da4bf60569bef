#!/usr/bin/env bash
# cli_test.sh FISHMERGE CONTENT_DIR
# Runs the real executable headless with command lines and scripts that must be refused or
# must end at once, and checks exit codes and messages.
set -u
exe=$1 content=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "cli_test: $*" >&2
  failed=1
}

# run NAME WANT_EXIT EXPECTED_STDERR_PART ARGS...: one start in a fresh data folder; a run
# that does not end within 60 s is a failure (it would hang for good).
run() {
  local name=$1 want=$2 part=$3
  shift 3
  local data
  data=$(mktemp -d -p "$work")
  timeout 60 "$exe" --headless --data-dir "$data" --content "$content" --seed 1 \
    --clock "2021-09-05 20:38:16" "$@" >"$work/out" 2>"$work/err" </dev/null
  local rc=$?
  [ "$rc" -eq "$want" ] || fail "$name: exit $rc, expected $want; stderr: $(head -c 400 "$work/err")"
  if [ -n "$part" ] && ! grep -qF -- "$part" "$work/err"; then
    fail "$name: stderr lacks \"$part\": $(head -c 400 "$work/err")"
  fi
}

: >"$work/empty.txt"
printf '# nothing but comments\n\n   \n# and blank lines\n' >"$work/comments.txt"
mkdir "$work/folder.txt"
printf 'wait 1\ncl\377ick\001 //buy\n' >"$work/bytes.txt"
printf 'wait 1\nexpect-text //agree "\033[31m"\n' >"$work/bytes_fail.txt"
printf 'wait 400000000\n' >"$work/long_wait.txt"
printf 'advance-clock 315576001\n' >"$work/long_clock.txt"
printf 'wait 0.1\n' >"$work/short.txt"

run "empty script" 0 "" --script "$work/empty.txt"
run "comments-only script" 0 "" --script "$work/comments.txt"
run "folder as script" 2 "is a folder" --script "$work/folder.txt"
run "option word as value" 2 "--data-dir needs a value" --script "$work/short.txt" --data-dir --headless
run "unknown scene" 2 "no scene named \"nowhere\"" --scene nowhere --script "$work/short.txt"
run "check scene by name" 0 "" --scene reef-check --script "$work/short.txt"
run "bytes in a script error" 2 'cl\xffick\x01' --script "$work/bytes.txt"
grep -q $'\377' "$work/err" && fail "raw bytes reached the terminal"
run "wait beyond ten years" 2 "more than ten years" --script "$work/long_wait.txt"
run "advance-clock beyond ten years" 2 "more than ten years" --script "$work/long_clock.txt"
run "unknown language" 2 '--lang is "zh" or "en", not "fr"' --lang fr --script "$work/short.txt"
run "English by option" 0 "" --lang en --script "$work/short.txt"
run "clock in the year 9999" 2 "9998 or earlier" --clock "9999-06-01 00:00:00" --script "$work/short.txt"
# A script that is not one: endless (/dev/zero) or far too large, and a value nested past
# what a save may hold; each refused before the game starts.
head -c 1100000 /dev/zero | tr '\0' '#' >"$work/huge.txt"
run "endless script" 2 "larger than 1024 KiB" --script /dev/zero
run "huge script" 2 "larger than 1024 KiB" --script "$work/huge.txt"
{ printf 'expect-save coins '; head -c 100000 /dev/zero | tr '\0' '['; echo; } >"$work/deep.txt"
run "deeply nested value" 2 "nests deeper than 256 levels" --script "$work/deep.txt"

# A screenshot that cannot be written whole fails the run, and makes no folders on the way.
run "screenshot to a full device" 1 "cannot write /dev/full" --screenshot /dev/full
run "screenshot into a missing folder" 1 "cannot write $work/none/deeper/shot.png" \
  --screenshot "$work/none/deeper/shot.png"
[ -e "$work/none" ] && fail "the screenshot made the folders $work/none"
printf 'wait 1\nscreenshot /dev/full\n' >"$work/shot_full.txt"
run "script screenshot to a full device" 1 "cannot write /dev/full" --script "$work/shot_full.txt"
run "screenshot written" 0 "" --screenshot "$work/shot.png"
[ -s "$work/shot.png" ] || fail "no screenshot written to $work/shot.png"

# Links named like the game's own files in the data folder are not followed: their targets
# are neither made nor written.
links=$(mktemp -d -p "$work")
ln -s "$work/outside.lock" "$links/fishmerge.lock"
ln -s "$work/outside.log" "$links/fishmerge.log"
timeout 60 "$exe" --headless --data-dir "$links" --content "$content" --script "$work/short.txt" \
  >/dev/null 2>"$work/err" || fail "a start with links in the data folder failed: $(head -c 400 "$work/err")"
for f in outside.lock outside.log; do
  [ -e "$work/$f" ] && fail "the game wrote $f through a link in its data folder"
done
grep -q "starting" "$links/fishmerge.log" 2>/dev/null || fail "no log written in the data folder"

# The documents open from a content folder anywhere: a space, Chinese letters, "#" and "%" in
# its path give a file address that names it.
odd="$work/My Games/鱼 #1 100%"
mkdir -p "$odd"
cp -rs "$(cd "$content" && pwd)/." "$odd/"
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "$1" >> "%s/opened"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
printf 'wait 1\nclick //privacy\nwait-openers\nquit\n' >"$work/privacy.txt"
PATH="$work/bin:$PATH" timeout 60 "$exe" --headless --data-dir "$(mktemp -d -p "$work")" \
  --content "$odd" --script "$work/privacy.txt" >"$work/out" 2>&1 ||
  fail "the privacy policy did not open from $odd: $(head -c 600 "$work/out")"
want="file://$(printf '%s' "$work" | sed 's/ /%20/g')/My%20Games/%E9%B1%BC%20%231%20100%25/docs/privacy.html"
[ "$(cat "$work/opened" 2>/dev/null)" = "$want" ] ||
  fail "the privacy policy opened as \"$(cat "$work/opened" 2>/dev/null)\", expected \"$want\""

# Failed expectations print their texts escaped too (on stdout).
timeout 60 "$exe" --headless --data-dir "$(mktemp -d -p "$work")" --content "$content" \
  --script "$work/bytes_fail.txt" >"$work/out" 2>&1
grep -qF '\x1b[31m' "$work/out" || fail "a failed expectation shows its bytes raw: $(cat "$work/out")"

# Broken content stops the start before anything is saved, naming the file and the row.
broken() {  # broken NAME FILE CONTENT|- PART: a content copy with FILE replaced (- removes it)
  local name=$1 file=$2 text=$3 part=$4 dir data
  dir=$(mktemp -d -p "$work")
  cp -rs "$(cd "$content" && pwd)/." "$dir/"
  rm -f "$dir/$file"
  [ "$text" = - ] || printf '%b' "$text" >"$dir/$file"
  data=$(mktemp -d -p "$work")
  timeout 60 "$exe" --headless --data-dir "$data" --content "$dir" --script "$work/short.txt" \
    >/dev/null 2>"$work/err"
  local rc=$?
  [ "$rc" -eq 1 ] || fail "$name: exit $rc, expected 1"
  grep -qF -- "$part" "$work/err" || fail "$name: stderr lacks \"$part\": $(head -c 600 "$work/err")"
  [ -e "$data/settings.db" ] && fail "$name: the store was opened"
}
head2='id,level,fishId,name,price,reward,second,view,hour\nstring,int,int,string,float,float,int,string,float\n'
free=$(sed 's/^8,7,\([^,]*\),[^,]*,/8,7,\1,free,/' "$content/config/fish.csv")
broken "missing fish table" config/fish.csv - "config/fish.csv: missing"
broken "empty fish table" config/fish.csv "" "config/fish.csv: empty"
broken "header-only fish table" config/fish.csv "$head2" "config/fish.csv: no fish rows"
broken "random bytes" config/fish.csv '\x8f\x13\xff\xfe\x01garbage,,\n\x9c' "config/fish.csv: no column"
broken "non-numeric price" config/fish.csv "$free" "config/fish.csv row 10 (fishId 7): price \"free\""
broken "negative price" config/fish.csv "$(sed 's/^8,7,\([^,]*\),[^,]*,/8,7,\1,-1600,/' "$content/config/fish.csv")" "row 10 (fishId 7): price \"-1600\""
broken "paying reward" config/fish.csv "$(sed 's/^8,7,\([^,]*\),\([^,]*\),[^,]*,/8,7,\1,\2,-3,/' "$content/config/fish.csv")" "row 10 (fishId 7): reward \"-3\""
broken "lap time nan" config/fish.csv "$(sed 's/^8,7,\(.*\),[^,]*$/8,7,\1,nan/' "$content/config/fish.csv")" "row 10 (fishId 7): hour \"nan\""
broken "missing row" config/fish.csv "$(grep -v '^31,30,' "$content/config/fish.csv")" "no sane row for fishId 30"
broken "missing text table" i18n/words.csv - "i18n/words.csv: missing"
broken "garbled text table" i18n/words.csv '\x8f\x13\xff\xfe\x01garbage,,\n\x9c' "i18n/words.csv: no column \"key\""
broken "text table without rows" i18n/words.csv 'key,ZH,EN\nstring,string,string\n' "i18n/words.csv: no text rows"
broken "missing atlas" atlas/fish_big.json - "atlas/fish_big.json: missing"
broken "missing rig" skeleton/Lv_12_ske.json - "skeleton/Lv_12_ske.json: missing"

# A started game: consent, the game scene, quit (so the next starts reach the game scene).
game=$(mktemp -d -p "$work")
printf 'wait 1\nclick //agree\nwait 3\nquit\n' >"$work/agree.txt"
start=("$exe" --headless --data-dir "$game" --content "$content" --seed 1)
timeout 60 "${start[@]}" --clock "2021-09-05 20:38:16" --script "$work/agree.txt" >/dev/null ||
  fail "the first start failed"
signtime() {
  sqlite3 "$game/settings.db" "SELECT value FROM settings WHERE key = 'gameGameSave+SaveData';" |
    sed -n 's/.*"signTime":"\([^"]*\)".*/\1/p'
}

# The last second of the calendar: the leave time written there is read back by the next
# start instead of being thrown away.
printf 'wait 3\nadvance-clock 315576000\nquit\n' >"$work/far.txt"
timeout 60 "${start[@]}" --clock "9998-12-31 23:00:00" --script "$work/far.txt" >/dev/null ||
  fail "the run at the end of the calendar failed"
[ "$(signtime)" = "9999/12/31 23:59:59" ] || fail "leave time at the calendar's end: $(signtime)"
printf 'wait 1\nexpect-save signTime "9999/12/31 23:59:59"\nquit\n' >"$work/read_far.txt"
timeout 60 "${start[@]}" --clock "2021-09-06 08:00:00" --script "$work/read_far.txt" >"$work/out" 2>&1 ||
  fail "the next start discarded the leave time: $(cat "$work/out")"

# SIGHUP (a closed terminal) ends the run as SIGTERM does: the leave time is written. The
# signal comes while the game is held inside its screenshot (written into a pipe that is
# drained only after the signal), so it quits in the next frame, at a known game time, however
# fast or slow the machine runs.
for sig in HUP TERM; do
  rm -f "$work/ready.png"
  mkfifo "$work/ready.png"
  printf 'wait 3\nscreenshot %s\nwait 100000\n' "$work/ready.png" >"$work/long.txt"
  "${start[@]}" --clock "2030-01-0${#sig} 10:00:00" --script "$work/long.txt" >/dev/null 2>&1 &
  pid=$!
  exec 3<>"$work/ready.png"  # read and write: the open does not wait for the game
  if IFS= read -r -d '' -t 60 -N 1 -u 3 _; then
    kill -"$sig" "$pid"
  else
    fail "SIG$sig: the game never reached play"
    kill -KILL "$pid"
  fi
  exec 4<"$work/ready.png" 3<&-  # a plain reader, so the drain ends when the game closes it
  drained=$(timeout 60 cat <&4 | wc -c)
  exec 4<&-
  # The picture is larger than a pipe holds, so the game was still writing at the signal.
  [ "$drained" -ge 65536 ] || fail "SIG$sig: only $drained bytes of screenshot; the signal may have come late"
  wait "$pid"
  rc=$?
  [ "$rc" -eq 0 ] || fail "SIG$sig: exit $rc, expected 0"
  [ "$(signtime)" = "2030/1/${#sig} 10:00:03" ] || fail "SIG$sig: leave time $(signtime), expected 2030/1/${#sig} 10:00:03"
done

exit $failed

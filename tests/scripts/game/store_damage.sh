#!/usr/bin/env bash
# store_damage.sh FISHMERGE CONTENT_DIR
# Progress survives a settings store that refuses writes until the player quits (kept in a
# recovery file, taken in at the next start) and a settings file damaged on disk (its rows
# read back; when none can be, the player is told first, with where the file was kept).
# Consent is never asked again because of either.
set -u
exe=$1 content=$2
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "store_damage: $*" >&2; exit 1; }
run() {  # run DATA_DIR SCRIPT_TEXT: one scripted start; the script's output on stdout
  printf '%s\n' "$2" > "$work/script.txt"
  "$exe" --headless --data-dir "$1" --content "$content" --seed 1 --clock "2021-09-05 20:38:16" \
    --script "$work/script.txt"
}
db_value() { sqlite3 "$1/settings.db" "SELECT value FROM settings WHERE key = '$2';" 2>/dev/null; }

data="$work/data"
mkdir -p "$data"
run "$data" "click //agree
wait 2.5
click //buy
expect-save levelNowList[0] 0
quit" > /dev/null 2> "$work/first.err" || fail "the first start failed: $(cat "$work/first.err")"

# --- a store locked by another program from a purchase until the player quits
# The other program holds the write lock (readers still read): the game starts, plays on
# in memory, and at quit keeps what it could not store beside the store.
mkfifo "$work/hold"
sqlite3 "$data/settings.db" < "$work/hold" > /dev/null 2>&1 &
holder=$!
pids+=("$holder")
exec 3> "$work/hold"
printf 'BEGIN IMMEDIATE;\nINSERT OR REPLACE INTO settings VALUES (%s, %s, 1);\n' "'x'" "'int'" >&3
held=0
for _ in $(seq 600); do
  sqlite3 "$data/settings.db" "PRAGMA busy_timeout=0; BEGIN IMMEDIATE; ROLLBACK;" > /dev/null 2>&1 || { held=1; break; }
  sleep 0.1
done
[ "$held" = 1 ] || fail "the sqlite3 holder never took its lock"
run "$data" "wait 2.5
expect-active //UIPopPrivacyWindow false
click //buy
expect-save levelNowList[1] 0
quit" > /dev/null 2> "$work/locked.err" || fail "a locked store made the game fail: $(cat "$work/locked.err")"
grep -q "kept in $data/settings.db.recovery" "$work/locked.err" || fail "no word of the recovery file: $(cat "$work/locked.err")"
[ -f "$data/settings.db.recovery" ] || fail "no recovery file"
grep -q '2021/9/5' "$data/settings.db.recovery" || fail "the leave time is not in the recovery file"
echo "ROLLBACK;" >&3
exec 3>&-
wait "$holder"

run "$data" "wait 2.5
expect-active //UIPopPrivacyWindow false
expect-save levelNowList[1] 0
expect-text //tip(Clone)/text \"上次未能保存的进度已找回\"
quit" > /dev/null 2> "$work/after.err" || fail "the recovery was not taken in: $(cat "$work/after.err")"
[ -e "$data/settings.db.recovery" ] && fail "the recovery file stayed after it was stored"
db_value "$data" "gameGameSave+SaveData" | grep -q '"levelNowList":\[0,0,' || fail "the purchase is not in the store"

# --- nowhere to keep it: the one case that exits non-zero
lost="$work/lost"
cp -r "$data" "$lost"
mkdir "$lost/settings.db.recovery.tmp"  # in the way of the recovery file
mkfifo "$work/hold2"
sqlite3 "$lost/settings.db" < "$work/hold2" > /dev/null 2>&1 &
holder=$!
pids+=("$holder")
exec 3> "$work/hold2"
printf 'BEGIN IMMEDIATE;\nINSERT OR REPLACE INTO settings VALUES (%s, %s, 1);\n' "'x'" "'int'" >&3
for _ in $(seq 600); do
  sqlite3 "$lost/settings.db" "PRAGMA busy_timeout=0; BEGIN IMMEDIATE; ROLLBACK;" > /dev/null 2>&1 || break
  sleep 0.1
done
run "$lost" "wait 2.5
click //buy
quit" > /dev/null 2> "$work/lost.err" && fail "progress kept nowhere, yet the game exited 0"
grep -q "it is lost" "$work/lost.err" || fail "no clear message: $(cat "$work/lost.err")"
echo "ROLLBACK;" >&3
exec 3>&-
wait "$holder"

# --- a damaged file: its rows come back (header zeroed; the file cut after the record)
for damage in header cut; do
  copy="$work/$damage"
  cp -r "$data" "$copy"
  if [ "$damage" = header ]; then
    dd if=/dev/zero of="$copy/settings.db" bs=100 count=1 conv=notrunc status=none
  else
    # The record holds arrays but no inner objects: from its first member to its closing brace.
    end=$(grep -boa '{"unLockLevel":[^{}]*}' "$copy/settings.db" | tail -1)
    [ -n "$end" ] || fail "no record in the file to cut after"
    offset=${end%%:*} match=${end#*:}
    head -c $((offset + ${#match})) "$copy/settings.db" > "$work/cut.db"
    mv "$work/cut.db" "$copy/settings.db"
  fi
  run "$copy" "expect-active //UIPopPrivacyWindow false
expect-active //UINotice false
wait 2.5
expect-active //UIGameMain(Clone) true
expect-save levelNowList[0] 0
expect-save levelNowList[1] 0
quit" > /dev/null 2> "$work/$damage.err" || fail "$damage: progress not read back: $(cat "$work/$damage.err")"
  ls "$copy"/settings.db.broken-* > /dev/null 2>&1 || fail "$damage: the damaged file was not kept"
  [ "$(db_value "$copy" agree)" = 1 ] || fail "$damage: consent asked again"
done

# --- nothing readable: said first, naming the kept file; no consent window, then or later
garbled="$work/garbled"
mkdir -p "$garbled"
head -c 9000 /dev/urandom > "$garbled/settings.db"
run "$garbled" "expect-active //UINotice true
expect-active //UIPopPrivacyWindow false
dump-texts
click //ok
wait 0.7
expect-active //UINotice false
expect-active //UIPopPrivacyWindow false
wait 2.5
expect-active //UIGameMain(Clone) true
quit" > "$work/garbled.out" 2> "$work/garbled.err" || fail "garbled: $(cat "$work/garbled.err")"
kept=$(ls "$garbled"/settings.db.broken-* 2>/dev/null | head -1)
[ -n "$kept" ] || fail "the garbled file was not kept"
grep -q "存档文件已损坏.*$kept" "$work/garbled.out" || fail "the notice does not name $kept: $(grep -i notice "$work/garbled.out")"
run "$garbled" "expect-active //UINotice false
expect-active //UIPopPrivacyWindow false
wait 2.5
expect-active //UIGameMain(Clone) true
quit" > /dev/null 2> "$work/again.err" || fail "the next start asked again: $(cat "$work/again.err")"
exit 0

#!/usr/bin/env bash
# store_refusals.sh FISHMERGE CONTENT_DIR
# The game refuses to start, with a message and a non-zero exit, where starting would cost
# the player their save: a second copy on the same data folder, a save that cannot be read.
# Neither leaves anything behind that stops the next start.
set -u
exe=$1 content=$2
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "store_refusals: $*" >&2; exit 1; }
echo quit > "$work/quit.txt"
run() {  # run DATA_DIR [ARGS...]: one scripted start that quits at once
  local data=$1
  shift
  "$exe" --headless --data-dir "$data" --content "$content" --seed 1 --clock "2021-09-05 20:38:16" \
    --script "$work/quit.txt" "$@"
}
# holds_lock FILE PID: the process PID holds a flock on FILE, read from /proc/locks so that
# looking never takes the lock itself (a probing flock could make the copy refuse to start).
holds_lock() {
  local inode
  inode=$(stat -c %i "$1" 2>/dev/null) || return 1
  awk -v pid="$2" -v ino="$inode" '$2 == "FLOCK" && $5 == pid { n = split($6, f, ":"); if (f[n] == ino) found = 1 }
    END { exit !found }' /proc/locks
}
# wait_locked DIR PID OUT: waits (at most 180 s: a loaded machine starts slowly) until the
# copy PID holds the data folder's lock; says why when it never does.
wait_locked() {
  for _ in $(seq 1800); do
    holds_lock "$1/fishmerge.lock" "$2" && return 0
    kill -0 "$2" 2>/dev/null || fail "the copy exited before taking the lock: $(cat "$3")"
    sleep 0.1
  done
  fail "the copy never took the lock: $(cat "$3")"
}

# --- a second copy on one data folder
data="$work/data"
mkdir -p "$data"
"$exe" --headless --data-dir "$data" --content "$content" > "$work/first.out" 2>&1 &
first=$!
pids+=("$first")
wait_locked "$data" "$first" "$work/first.out"
run "$data" 2> "$work/second.err" && fail "a second copy started on the same data folder"
grep -q "another copy of the game is already running" "$work/second.err" ||
  fail "no clear message: $(cat "$work/second.err")"
kill -TERM "$first"
wait "$first" 2>/dev/null
run "$data" 2> "$work/third.err" || fail "refused after the first copy quit: $(cat "$work/third.err")"

# --- a crash leaves no stale lock
"$exe" --headless --data-dir "$data" --content "$content" > "$work/crashed.out" 2>&1 &
crashed=$!
pids+=("$crashed")
wait_locked "$data" "$crashed" "$work/crashed.out"
kill -9 "$crashed"
wait "$crashed" 2>/dev/null
run "$data" 2> "$work/after-crash.err" || fail "refused after a killed copy: $(cat "$work/after-crash.err")"

# --- a save that is a link to nothing (an unmounted drive): no fresh game over it
linked="$work/linked"
mkdir -p "$linked"
ln -s "$work/unmounted/settings.db" "$linked/settings.db"
run "$linked" 2> "$work/link.err" && fail "started on a save that is a link to nothing"
grep -q "cannot read the saved game" "$work/link.err" || fail "no clear message: $(cat "$work/link.err")"
[ -e "$work/unmounted" ] && fail "a fresh save was made where the link points"

# --- a save locked by another program for the whole start
locked="$work/locked"
mkdir -p "$locked"
run "$locked" 2>/dev/null || fail "a fresh data folder did not start"
sqlite3 "$locked/settings.db" "INSERT OR REPLACE INTO settings VALUES ('agree', 'int', 1);"
mkfifo "$work/hold"
sqlite3 "$locked/settings.db" < "$work/hold" > /dev/null 2>&1 &
holder=$!
pids+=("$holder")
exec 3> "$work/hold"
printf 'PRAGMA locking_mode=EXCLUSIVE;\nBEGIN EXCLUSIVE;\nINSERT OR REPLACE INTO settings VALUES (%s, %s, 1);\n' "'x'" "'int'" >&3
held=0
for _ in $(seq 600); do
  sqlite3 "$locked/settings.db" "SELECT count(*) FROM settings;" > /dev/null 2>&1 || { held=1; break; }
  sleep 0.1
done
[ "$held" = 1 ] || fail "the sqlite3 holder never took its lock"
run "$locked" 2> "$work/locked.err" && fail "started on a locked save"
grep -q "cannot read the saved game" "$work/locked.err" || fail "no clear message: $(cat "$work/locked.err")"
echo "ROLLBACK;" >&3
exec 3>&-
wait "$holder"
[ "$(sqlite3 "$locked/settings.db" "SELECT value FROM settings WHERE key = 'agree';")" = 1 ] ||
  fail "the locked save was changed"
exit 0

# Sourced by the bench scripts. bench_save FISHMERGE DIR: leaves in DIR the save the main
# screen is measured on: consent given, four fish in the grid (levels 1, 3, 5, 7) and four in
# the pool (levels 9, 13, 17, 21). Needs the sqlite3 program.
bench_save() {
  local exe=$1 dir=$2 script
  mkdir -p "$dir"
  script=$(mktemp)
  printf 'wait 1\nclick //agree\nwait 3\nclick //buy\nquit\n' >"$script"
  "$exe" --headless --data-dir "$dir" --seed 1 --script "$script" >/dev/null 2>&1 ||
    { rm -f "$script"; echo "bench_save: the first start failed" >&2; return 1; }
  rm -f "$script"
  local set="UPDATE settings SET value = json_set(value"
  set+=", '\$.levelNowList', json('[0,2,4,6,-2,-2,-2,-2]')"
  set+=", '\$.fishInPoorList', json('[-1,-1,-1,-1,8,12,16,20]')"
  set+=", '\$.unLockLevel', 21, '\$.cellNowNum', 4, '\$.coins', 100000, '\$.signTime', '')"
  sqlite3 "$dir/settings.db" "$set WHERE key = 'gameGameSave+SaveData';"
}

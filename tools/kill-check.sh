#!/usr/bin/env bash
# Kills the game at random moments of play and checks, after each kill, that the record it leaves loads.
#
#   tools/kill-check.sh [KILLS] [PLAYTEST]
#
# One data folder goes through every kill, so the record grows as a player's would: a monkey plays on it
# for a random part of three seconds, is killed with SIGKILL, and the game is then booted on what was left
# and played for a few seconds. A kill passes when the stored record is whole JSON and that boot logs no
# error (a record it could not read is logged as one). Needs sqlite3 and jq.
set -euo pipefail

kills=${1:-200}
playtest=${2:-build/rotfang-playtest}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

record() {
  sqlite3 "$data/settings.db" "select value from settings where key = 'PlayerProgress_9'" 2>/dev/null || true
}

failed=0
for ((kill = 1; kill <= kills; ++kill)); do
  "$playtest" --data-dir "$data" --seed "$kill" monkey --minutes 30 >/dev/null 2>&1 &
  game=$!
  sleep "$(awk -v seed="$kill" 'BEGIN { srand(seed); printf "%.2f", 0.2 + rand() * 2.8 }')"
  kill -KILL "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true

  stored=$(record)
  if [[ -n "$stored" ]] && ! jq -e . >/dev/null 2>&1 <<<"$stored"; then
    echo "kill $kill: the stored record is not whole JSON"
    failed=$((failed + 1))
  fi
  boot=$("$playtest" --data-dir "$data" --seed "$kill" monkey --minutes 0.2 2>/dev/null | tail -n 1)
  if ! jq -e '.errors == 0' >/dev/null <<<"$boot"; then
    echo "kill $kill: the boot after it logged an error: $boot"
    failed=$((failed + 1))
  fi
done

echo "$kills kills, $failed failed"
[[ $failed -eq 0 ]]

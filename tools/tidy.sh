#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy over the sources and prints each finding once.
#
#   tools/tidy.sh [PATH...]                 the source files below the paths (all of src/, tools/, bench/
#                                           and tests/)
#   tools/tidy.sh --changed [REV] [PATH...] only those changed since the branch left REV (main), and any
#                                           not yet committed
#
# It reads the compile database of a default build (build/compile_commands.json), so build first. A header
# is checked through the source files that include it; its findings are printed once however many include
# it. Exits 1 when there is a finding, 0 when there is none. ROTFANG_JOBS sets how many files run at once.
set -euo pipefail
cd "$(dirname "$0")/.."

database=build/compile_commands.json
[ -f "$database" ] || { echo "tidy: no $database; build first (./run or ./test)" >&2; exit 2; }

changed=""
if [ "${1:-}" = "--changed" ]; then
  shift
  if [ $# -gt 0 ] && git rev-parse --verify --quiet "$1^{commit}" >/dev/null; then
    changed=$1
    shift
  else
    # Where no main branch is known (a bare checkout of one commit), only the uncommitted changes count.
    for base in main origin/main HEAD; do
      git rev-parse --verify --quiet "$base^{commit}" >/dev/null && { changed=$base; break; }
    done
  fi
fi
paths=("$@")
[ ${#paths[@]} -eq 0 ] && paths=(src tools bench tests)

# The translation units of the database that lie below the paths and are still there.
mapfile -t units < <(jq -r '.[].file' "$database" | sed "s|^$PWD/||" | sort -u |
  while read -r file; do
    [ -f "$file" ] || continue
    for path in "${paths[@]}"; do
      case "$file" in "${path%/}"/* | "$path") echo "$file"; break ;; esac
    done
  done)

if [ -n "$changed" ]; then
  # A changed header is checked through the source file of the same name, where there is one.
  mapfile -t touched < <({ git diff --name-only "$(git merge-base "$changed" HEAD)" -- "${paths[@]}"
    git ls-files -o --exclude-standard -- "${paths[@]}"; } | sed 's/\.hpp$/.cpp/' | sort -u)
  mapfile -t units < <(comm -12 <(printf '%s\n' "${units[@]}") <(printf '%s\n' "${touched[@]}"))
fi

if [ ${#units[@]} -eq 0 ] || [ -z "${units[0]}" ]; then
  echo "tidy: no source files to check"
  exit 0
fi

outputs=$(mktemp -d)
trap 'rm -rf "$outputs"' EXIT
printf '%s\n' "${units[@]}" | xargs -P "${ROTFANG_JOBS:-$(nproc)}" -I{} sh -c \
  'clang-tidy-19 -p build --quiet "$1" >"$2/$(echo "$1" | tr / _).txt" 2>/dev/null || true' _ {} "$outputs"

# A finding runs from its "warning:" or "error:" line to the next one, and its first line names it.
start='^(error|warning): |^[^ ].*: (warning|error): '
findings=$(cat "$outputs"/*.txt | sed "s|$PWD/||" | awk -v start="$start" '
  $0 ~ start { keep = !seen[$0]++ }
  keep { print }')
count=$(grep -cE "$start" <<<"$findings" || true)
[ -n "$findings" ] && echo "$findings"
echo "tidy: $count findings in ${#units[@]} files"
[ "$count" -eq 0 ]

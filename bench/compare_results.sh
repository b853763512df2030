#!/usr/bin/env bash
# Runs the engine driver of two builds on the same problem sets, each in a
# folder of its own, and compares every result file byte for byte, and the
# driver's forecasts. Each run draws from the same seed (SEED.ZMT). Files that
# carry the clock or the elapsed time differ from run to run: the details
# reports are compared with their time and date stamps blanked, the others
# are left out (the lists below). KEEP=1 keeps the run folders.
#
#   bench/compare_results.sh BASE_BUILD NEW_BUILD [SET_LIST]
#
# Exit 0 when every compared file is the same, 1 when one differs, 2 on use.
set -uo pipefail
cd "$(dirname "$0")/.."
[[ $# -ge 2 ]] || { echo "usage: $0 BASE_BUILD NEW_BUILD [SET_LIST]" >&2; exit 2; }
base=$1/app/vxrun
new=$2/app/vxrun
list=${3:-bench/comparison_sets.txt}
for driver in "$base" "$new"; do
  [[ -x $driver ]] || { echo "no driver $driver" >&2; exit 2; }
done

# Written with the time of the run in them.
clocked='^(MEM\.TXT|PARAMIN\.TXT|PARAMOUT\.TXT)$'
stamped='^(DETAILS\.HTM|STAT\.HTM|VERBAL\.TXT|ADJUSTED\.TXT|EARLYSIG\.TXT)$'
# the stamps blanked: Time=/Date= fields, the date and time a table of
# adjusted values starts with, the two elapsed-seconds columns of a run record
unstamped() {
  case $(basename "$1") in
    ADJUSTED.TXT) sed -E '1s/^[0-9\/]+ [0-9:]+//' "$1" ;;
    EARLYSIG.TXT) sed -E '2,$s/^(.{14}).{12}/\1/' "$1" ;;
    *) sed -E 's/(Time|Date)=[0-9:\/]+/\1=/g' "$1" ;;
  esac
}

work=$(mktemp -d /tmp/vxcompare-XXXXXX)
trap '[[ -n ${KEEP:-} ]] || rm -rf "$work"' EXIT
status=0
while read -r set; do
  [[ -z $set || $set == \#* ]] && continue
  name=$(basename "$set" .ASC)
  for side in base new; do
    driver=$base
    [[ $side == new ]] && driver=$new
    mkdir -p "$work/$side/$name"
    echo 35 > "$work/$side/$name/SEED.ZMT"
    "$driver" "$set" --folder "$work/$side/$name" > "$work/$side/$name.out" 2>&1
    # the forecasts and the status line; the folder and file sizes vary
    sed -n '/^forecasts/,/^files written/p; /^status/p' "$work/$side/$name.out" > "$work/$side/$name.forecasts"
  done
  same=0 differ=0
  if ! cmp -s "$work/base/$name.forecasts" "$work/new/$name.forecasts"; then
    echo "$name: the forecasts differ"
    differ=$((differ + 1))
  fi
  files=$( (cd "$work/base/$name" && ls; cd "$work/new/$name" && ls) | sort -u)
  for f in $files; do
    [[ $f =~ $clocked ]] && continue
    if [[ ! -f $work/base/$name/$f || ! -f $work/new/$name/$f ]]; then
      echo "$name: $f written by one build only"
      differ=$((differ + 1))
    elif [[ $f =~ $stamped ]] && cmp -s <(unstamped "$work/base/$name/$f") <(unstamped "$work/new/$name/$f"); then
      same=$((same + 1))
    elif cmp -s "$work/base/$name/$f" "$work/new/$name/$f"; then
      same=$((same + 1))
    else
      echo "$name: $f differs"
      differ=$((differ + 1))
    fi
  done
  echo "$name: $same files the same, $differ different ($(tail -1 "$work/new/$name.out"))"
  [[ $differ -eq 0 ]] || status=1
done < "$list"
[[ -n ${KEEP:-} ]] && echo "run folders kept in $work"
exit $status

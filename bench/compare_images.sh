#!/usr/bin/env bash
# Runs the batch program of two builds on a project of the same problem sets
# and compares the images it writes byte for byte. The images' titles carry
# the time of day, so both runs read a fixed clock (a preloaded shim, built
# here). By default the sets are the example, bench/sets and bench/sets/r.
#
#   bench/compare_images.sh BASE_BUILD NEW_BUILD [SET ...]
#
# Exit 0 when every image is the same, 1 when one differs or is missing in
# either run (or none was written), 2 on use.
set -uo pipefail
cd "$(dirname "$0")/.."
[[ $# -ge 2 ]] || { echo "usage: $0 BASE_BUILD NEW_BUILD [SET ...]" >&2; exit 2; }
base=$1 new=$2
shift 2
sets=("$@")
[[ ${#sets[@]} -gt 0 ]] || sets=(examples/AIRLINE.ASC bench/sets/*.ASC bench/sets/r/*.ASC)
work=$(mktemp -d /tmp/vximages-XXXXXX)
trap '[[ -n ${KEEP:-} ]] || rm -rf "$work"' EXIT

cat > "$work/fixed_clock.c" <<'C'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <sys/time.h>
#include <time.h>
/* 2027-01-01 00:00 UTC; the clocks that time the run go on. */
static const time_t fixed = 1798761600;
int clock_gettime(clockid_t id, struct timespec* t) {
    static int (*real)(clockid_t, struct timespec*);
    if (id == CLOCK_REALTIME || id == CLOCK_REALTIME_COARSE) {
        t->tv_sec = fixed;
        t->tv_nsec = 0;
        return 0;
    }
    if (!real) real = (int (*)(clockid_t, struct timespec*))dlsym(RTLD_NEXT, "clock_gettime");
    return real(id, t);
}
int gettimeofday(struct timeval* tv, void* zone) {
    (void)zone;
    if (tv) tv->tv_sec = fixed, tv->tv_usec = 0;
    return 0;
}
time_t time(time_t* t) {
    if (t) *t = fixed;
    return fixed;
}
C
cc -shared -fPIC -O2 -o "$work/fixed_clock.so" "$work/fixed_clock.c" -ldl || exit 2

# A project of its own for each set: one project takes series of one kind.
k=0
for set in "${sets[@]}"; do
  k=$((k + 1))
  for side in base new; do
    build=${!side} project=$work/$side/$k
    [[ -x $build/app/velxb ]] || { echo "no batch program in $build/app" >&2; exit 2; }
    sh bench/make_batch_project.sh "$build/app" "$project" 1 1 || exit 2
    cp "$set" "$project/DATA/AIR0001.ASC"
    XDG_CONFIG_HOME=$project/config QT_QPA_PLATFORM=offscreen LD_PRELOAD=$work/fixed_clock.so \
      "$project/app/velxb" "$project/DATA/RUN.xml" > "$project/run.log" 2>&1 ||
      { echo "the $side run of $set failed: $project/run.log" >&2; exit 2; }
  done
done

status=0 same=0 all=0
for k in $(seq 1 "${#sets[@]}"); do
  for image in $( (cd "$work/base/$k/DATA/OUTPUT" && ls -- *.jpg; cd "$work/new/$k/DATA/OUTPUT" && ls -- *.jpg) 2>/dev/null | sort -u); do
    all=$((all + 1))
    if cmp -s "$work/base/$k/DATA/OUTPUT/$image" "$work/new/$k/DATA/OUTPUT/$image"; then
      same=$((same + 1))
    else
      echo "differs: ${sets[k - 1]} $image"
      status=1
    fi
  done
done
echo "$same of $all images the same"
[[ $all -gt 0 ]] || { echo "no images were written" >&2; status=1; }
exit $status

#!/usr/bin/env bash
# Fuzzes the motion-file reader for a while over a copy of fuzz/corpus.
#   bash fuzz/run.sh <build-dir> <seconds> [--merge]
# Exits non-zero on any crash, leak, sanitizer report, timeout or memory blow-up;
# the failing input is kept in fuzz/artifacts/. With --merge, a few small inputs
# that reach new code are added to fuzz/corpus.
set -euo pipefail
build=${1:?usage: fuzz/run.sh <build-dir> <seconds> [--merge]}
build=$(cd "$build" && pwd)
cd "$(dirname "$0")/.."
seconds=${2:?usage: fuzz/run.sh <build-dir> <seconds> [--merge]}
merge=${3:-}
fuzzer="$build/fuzz/bvh_reader_fuzz"
[ -x "$fuzzer" ] || { echo "no fuzzer at $fuzzer (build with -DKELVORA_FUZZ=ON)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r fuzz/corpus "$work/corpus"
mkdir -p fuzz/artifacts
# The target hands each input to the reader as a file: keep those in memory.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:allocator_may_return_null=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
"$fuzzer" "$work/corpus" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -max_total_time="$seconds" -artifact_prefix=fuzz/artifacts/ -print_final_stats=1 || status=$?
if [ "$status" -ne 0 ]; then
  echo "fuzzing failed (exit $status); see fuzz/artifacts/" >&2
  exit "$status"
fi

if [ "$merge" = "--merge" ]; then
  # Keep the corpus small: of the inputs that reach new code, a few of at most
  # 1 KB join it, the largest first (they tend to get furthest into a file).
  mkdir "$work/merged"
  cp fuzz/corpus/* "$work/merged/"
  "$fuzzer" -merge=1 -max_len=4096 "$work/merged" "$work/corpus" 2>"$work/merge.log"
  kept=0
  while IFS= read -r name; do
    [ -e "fuzz/corpus/$name" ] && continue
    [ "$(stat -c %s "$work/merged/$name")" -le 1024 ] || continue
    cp "$work/merged/$name" fuzz/corpus/
    kept=$((kept + 1))
    [ "$kept" -ge "${KELVORA_FUZZ_KEEP:-30}" ] && break
  done < <(ls -S "$work/merged")
  echo "kept $kept new inputs in fuzz/corpus"
fi
echo "fuzzing passed: $seconds s, no findings"

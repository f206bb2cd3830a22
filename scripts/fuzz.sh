#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ in build-fuzz/ and runs each in turn for a while, from
# the seeds in fuzz/corpus/. Any finding (a crash, a sanitizer report, a leak, a hang, a broken
# property) fails the run: the fuzzer's log is shown and its input kept in build-fuzz/findings/.
# Usage: scripts/fuzz.sh [SECONDS [TARGET...]]   (60 seconds and every target by default)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

seconds=${1:-60}
if (($# > 1)); then
  targets=("${@:2}")
else
  targets=(text_to_int_fuzz whole_number_fuzz tidying_fuzz evaluator_fuzz question_form_fuzz
    quotient_answer_fuzz to_unicode_cmap_fuzz sheet_file_fuzz column_working_fuzz)
fi

morvane_install_missing "${morvane_packages[@]}" "${morvane_clang_packages[@]}"
folder=build-fuzz
morvane_configure "$folder" -DMORVANE_FUZZ=ON -DMORVANE_TESTS=OFF -DCMAKE_CXX_COMPILER=clang++
cmake --build "$folder" -j "$(nproc)" --target "${targets[@]}"

export UBSAN_OPTIONS=print_stacktrace=1
rm -rf "$folder/findings"
mkdir -p "$folder/findings" "$folder/logs"
passed=0
failed=0
for target in "${targets[@]}"; do
  name=${target%_fuzz}
  # New inputs go to the first folder; the seeds in the repository are only read.
  mkdir -p "$folder/corpus/$name"
  log="$folder/logs/$target.log"
  if "$folder/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$folder/findings/$target-" \
      "$folder/corpus/$name" "fuzz/corpus/$name" </dev/null >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "$target: ${runs:-?} inputs in ${seconds} s, no finding"
    passed=$((passed + 1))
  else
    tail -n 80 "$log"
    echo "$target: FINDING, see $log and $folder/findings/"
    failed=$((failed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
((failed == 0))

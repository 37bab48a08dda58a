#!/usr/bin/env bash
# Builds the problem field fuzzer (cmake --preset fuzz: clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs it for the given number of seconds (default 60).
# New inputs go to build/fuzz/corpus; the committed seeds in tests/fuzz/corpus stay as they
# are. A failing input is written to build/fuzz/ as crash-*; replay it with
#   build/fuzz/tests/fuzz/problem_field_fuzzer build/fuzz/crash-...
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-60}"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
mkdir -p build/fuzz/corpus
build/fuzz/tests/fuzz/problem_field_fuzzer \
  -max_total_time="$seconds" -print_final_stats=1 \
  -dict=tests/fuzz/problem_field.dict -artifact_prefix=build/fuzz/ \
  build/fuzz/corpus tests/fuzz/corpus

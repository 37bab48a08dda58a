#!/usr/bin/env bash
# Builds the problem field fuzzer (cmake --preset fuzz: the release's clang, which
# scripts/packages.sh names, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer) and runs
# it for the given number of seconds (default 60).
# New inputs go to build/fuzz/corpus; the committed seeds in tests/fuzz/corpus stay as they
# are. A failing input is written to build/fuzz/ as crash-*; replay it with
#   build/fuzz/tests/fuzz/problem_field_fuzzer build/fuzz/crash-...
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-60}"
source scripts/packages.sh
if [ -z "${MINASERIA_FUZZ_CXX:-}" ]; then
  echo "tests/fuzz/run.sh: no clang known for Debian release '$DEBIAN_RELEASE' (scripts/packages.sh)" >&2
  exit 1
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
mkdir -p build/fuzz/corpus
build/fuzz/tests/fuzz/problem_field_fuzzer \
  -max_total_time="$seconds" -print_final_stats=1 \
  -dict=tests/fuzz/problem_field.dict -artifact_prefix=build/fuzz/ \
  build/fuzz/corpus tests/fuzz/corpus

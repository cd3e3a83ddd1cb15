#!/usr/bin/env bash
# Installs what the build needs, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test, each case in its own process. Then builds
# the Qt-free libraries (platform/, core/engine/, sim/) and their tests with ThreadSanitizer
# in a build folder of their own and runs those tests; any report fails them.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/install-deps.sh"
build="$here/build/test"
bash "$here/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1" -DQUORVEX_SANITIZE=ON -DQUORVEX_TESTS=ON -DQUORVEX_BENCH=ON
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600

tsan="$here/build/tsan"
cmake -S "$here" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1" \
  -DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread \
  -DQUORVEX_SANITIZE=OFF -DQUORVEX_TESTS=ON -DQUORVEX_BENCH=OFF >/dev/null
cmake --build "$tsan" --parallel "${QV_JOBS:-$(nproc)}" --target test_platform test_core_engine test_sim
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1 second_deadlock_stack=1}"
# Without address-space randomisation: some kernels map memory where ThreadSanitizer
# cannot take it.
norandom=()
if setarch "$(uname -m)" -R true 2>/dev/null; then norandom=(setarch "$(uname -m)" -R); fi
for dir in platform core/engine sim; do
  "${norandom[@]}" ctest --test-dir "$tsan/tests/$dir" --output-on-failure --parallel "$(nproc)" --timeout 600
done

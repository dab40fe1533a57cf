#!/usr/bin/env bash
# Installs what is missing, builds in Release, runs the benchmarks and prints
# one line per performance target: name, measured value, target, ok or over.
#
# Each benchmark runs fifteen times in random order with the others; its
# lines use the fastest of the fifteen, so that two runs in a row agree
# closely on a busy machine.
# Google Benchmark may warn that its library "was built as DEBUG": Debian
# builds it without NDEBUG, which leaves the library's own assertions on. Our
# code is built in Release; the assertions cost the framework nanoseconds per
# iteration against benchmarks of milliseconds, so the ratios are unaffected.
#
# --neighbour (first argument) runs everything beside a program that streams
# through memory on the last core (bench/memory_neighbour.cpp), to show that
# every line compares work that uses the memory alike: a sound line reads
# about the same both ways. The neighbour runs under the idle policy, so
# that it takes the memory but gives its core up at once to any thread of
# ours that wants it. At nice 19 it still took turns with our threads on its
# core, and the start-up line read 1.42 quiet but 1.57 beside it. The
# benchmarks keep both cores: kept to one, the program sees one core and
# decodes a large picture in one thread instead of two, which is other work
# than the quiet run measures.
set -euo pipefail
neighbour=""
if [ "${1:-}" = --neighbour ]; then
  neighbour=1
  shift
fi
source "$(dirname "$0")/scripts/setup.sh"
tess_install_missing
tess_build
tess_headless
if [ -n "$neighbour" ]; then
  taskset -c "$(($(nproc) - 1))" chrt --idle 0 "$TESS_BUILD/bench/tess_memory_neighbour" &
  neighbour_pid=$!
  trap 'kill "$neighbour_pid"; rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
"$TESS_BUILD/bench/tess_bench" --benchmark_min_time=0.1 --benchmark_repetitions=15 \
  --benchmark_enable_random_interleaving=true "$@"
# The benchmarks above leave the files they saved for the kernel to write
# out; the start-up rounds begin once that is done, rather than share the
# machine with it.
sync
"$TESS_ROOT/bench/startup.sh"

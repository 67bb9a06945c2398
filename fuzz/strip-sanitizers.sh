#!/bin/bash
# Compiler and linker launcher for a fuzz-only build: drops the ASan/UBSan
# flags that SCRIVORA_FUZZ adds and keeps libFuzzer's coverage, so that a long
# local run makes several times the executions (see README, "Long fuzzing runs"):
#   cmake -S . -B build-fuzzonly -G Ninja -DCMAKE_BUILD_TYPE=Release \
#     -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DSCRIVORA_FUZZ=ON \
#     -DCMAKE_CXX_COMPILER_LAUNCHER=$PWD/fuzz/strip-sanitizers.sh \
#     -DCMAKE_CXX_LINKER_LAUNCHER=$PWD/fuzz/strip-sanitizers.sh
#   cmake --build build-fuzzonly --target fuzz_settings
args=()
for a in "$@"; do
  case "$a" in
    -fsanitize=address,undefined|-fno-sanitize-recover=undefined) ;;
    *) args+=("$a") ;;
  esac
done
# Compilations go through ccache; links run as they are.
if [[ "${args[*]}" == *" -c "* ]] && command -v ccache >/dev/null; then exec ccache "${args[@]}"; fi
exec "${args[@]}"

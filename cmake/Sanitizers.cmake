# -DSCRIVORA_SANITIZE=ON: everything built with AddressSanitizer and
# UndefinedBehaviorSanitizer; any undefined behaviour ends the program, so a
# test that meets one fails.
# -DSCRIVORA_FUZZ=ON (clang only): the same, plus coverage for libFuzzer, and
# the targets in fuzz/. One build serves both, so CI compiles the code once.
option(SCRIVORA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(SCRIVORA_FUZZ "Build the libFuzzer targets of fuzz/ (needs clang; implies SCRIVORA_SANITIZE)" OFF)

if(SCRIVORA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "SCRIVORA_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  set(SCRIVORA_SANITIZE ON)
endif()

if(SCRIVORA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(SCRIVORA_FUZZ)
  # Coverage in every library; only the fuzz targets link libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

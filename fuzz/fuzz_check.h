// The property check of the fuzz targets, which stops the run as a finding. The targets feed
// the parsers their bytes directly: no file is written.
#pragma once

#include <cstdio>
#include <cstdlib>

// A failed property is a finding: libFuzzer keeps the input that caused it.
#define FUZZ_CHECK(condition)                                                          \
  do {                                                                                 \
    if (!(condition)) {                                                                \
      std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                    \
    }                                                                                  \
  } while (false)

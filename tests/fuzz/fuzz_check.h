#pragma once

#include <cstdio>
#include <cstdlib>

// A broken promise of a reader is a finding like a crash: the fuzzer keeps the input that broke it.
inline void fuzzCheck(bool holds, const char* promise) {
    if (!holds) {
        std::fprintf(stderr, "broken promise: %s\n", promise);
        std::abort();
    }
}

#pragma once
#include <cstdio>
#include <cstdlib>
#include <string_view>

// A broken promise of the code under test: libFuzzer keeps the input that caused it.
#define FUZZ_CHECK(cond)                                                              \
    do {                                                                              \
        if (!(cond)) {                                                                \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                             \
        }                                                                             \
    } while (0)

// Messages the program prints are one line of printable text whatever the input held.
inline bool IsOneLine(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

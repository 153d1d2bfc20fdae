// The entry point every harness of this folder defines, in libFuzzer's form:
// one input, any bytes; it returns 0 and stops the program (std::abort) when
// the code under test breaks a rule it states. The same harness runs under
// libFuzzer (KELVO_BUILD_FUZZERS) and, over its corpus, as a normal test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace kelvo::fuzz {

// Stops the run with `what` when `rule` does not hold.
inline void Require(bool rule, const char* what)
{
    if (!rule) {
        std::fprintf(stderr, "rule broken: %s\n", what);
        std::abort();
    }
}

}  // namespace kelvo::fuzz

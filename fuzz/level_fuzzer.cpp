// libFuzzer's entry for the level target; the work is in fuzz/level_input.cpp.
#include "fuzz/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    run_level_input(bytes, size);
    return 0;
}

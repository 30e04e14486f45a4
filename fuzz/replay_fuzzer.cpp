// libFuzzer's entry for the replay target; the work is in fuzz/replay_input.cpp.
#include "fuzz/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    run_replay_input(bytes, size);
    return 0;
}

// libFuzzer's entry for the progress target; the work is in fuzz/progress_input.cpp.
#include "fuzz/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    run_progress_input(bytes, size);
    return 0;
}

// libFuzzer's entry for the settings target; the work is in fuzz/settings_input.cpp.
#include "fuzz/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    run_settings_input(bytes, size);
    return 0;
}

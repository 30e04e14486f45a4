// libFuzzer's entry for the image target; the work is in fuzz/image_input.cpp.
#include "fuzz/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    run_image_input(bytes, size);
    return 0;
}

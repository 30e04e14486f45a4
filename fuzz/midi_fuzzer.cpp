// libFuzzer's entry for the midi target; the work is in fuzz/midi_input.cpp.
#include "fuzz/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    run_midi_input(bytes, size);
    return 0;
}

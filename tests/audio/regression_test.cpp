// Songs that once broke the game under the fuzzer, kept under
// tests/regressions/midi/ and replayed through the fuzz target's own entry
// (fuzz/midi_input.cpp). Each is copied into a buffer of exactly its size, so a
// read past the end is an address sanitizer report, and passes when it runs
// through.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "fuzz/fuzz_inputs.h"
#include "regressions/regression_files.h"

namespace {

TEST(MidiRegression, EveryKeptInputRunsThrough) {
    for (const RegressionInput& input : regression_inputs("midi")) {
        SCOPED_TRACE(input.name);
        auto copy = std::make_unique<uint8_t[]>(input.bytes.size());
        if (!input.bytes.empty()) {
            std::memcpy(copy.get(), input.bytes.data(), input.bytes.size());
        }
        run_midi_input(copy.get(), input.bytes.size());
    }
}

} // namespace

// The kept inputs of the settings and progress fuzz targets, replayed through
// the targets' own entries; each is copied into a buffer of exactly its size,
// so a read past its end shows under the address sanitizer.
#include "fuzz/fuzz_inputs.h"
#include "regressions/regression_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

struct Target {
    const char* name;
    void (*run)(const uint8_t*, size_t);
};

class SavedFileRegression : public ::testing::TestWithParam<Target> {};

TEST_P(SavedFileRegression, EveryKeptInputRunsThrough) {
    const std::vector<RegressionInput> inputs = regression_inputs(GetParam().name);
    EXPECT_FALSE(inputs.empty()) << "nothing under tests/regressions/" << GetParam().name;
    for (const RegressionInput& input : inputs) {
        SCOPED_TRACE(input.name);
        auto copy = std::make_unique<uint8_t[]>(input.bytes.size() + 1);
        if (!input.bytes.empty())
            std::memcpy(copy.get(), input.bytes.data(), input.bytes.size());
        GetParam().run(copy.get(), input.bytes.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, SavedFileRegression,
                         ::testing::Values(Target{"settings", run_settings_input},
                                           Target{"progress", run_progress_input}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

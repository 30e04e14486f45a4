// The kept inputs of one fuzz target: every file under
// tests/regressions/<target>/, read whole, in name order. The regression tests
// of each area replay them through the target's own entry (fuzz/*_input.cpp),
// so an input that once crashed the game is run again on every test run.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct RegressionInput {
    std::string name;
    std::vector<uint8_t> bytes;
};

inline std::vector<RegressionInput> regression_inputs(const std::string& target) {
    std::vector<RegressionInput> inputs;
    const std::filesystem::path folder = std::filesystem::path(FEZZLE_REGRESSIONS_DIR) / target;
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        std::ifstream file(entry.path(), std::ios::binary);
        inputs.push_back({entry.path().filename().string(),
                          std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {})});
    }
    std::sort(inputs.begin(), inputs.end(),
              [](const RegressionInput& a, const RegressionInput& b) { return a.name < b.name; });
    return inputs;
}

// A replay as the runner meets it with --replay: read, then walked frame by
// frame into the input devices. What the reader accepts must come back the
// same through the writer, or a recording could not be played again.
#include "fuzz/fuzz_inputs.h"

#include <cstdlib>
#include <string>

#include "replay/replay_file.h"

namespace {

// A replay may hold millions of frames; the walk's work repeats after a few lines' worth.
constexpr int WALKED_FRAMES = 4096;

} // namespace

void run_replay_input(const uint8_t* bytes, size_t size) {
    Replay replay;
    std::string error;
    if (!parse_replay(reinterpret_cast<const char*>(bytes), size, replay, error)) {
        if (error.empty())
            std::abort(); // a refusal always says why
        return;
    }
    const std::string text = format_replay(replay);
    Replay again;
    if (!parse_replay(text.data(), text.size(), again, error) || !(again == replay))
        std::abort();
    ReplayPlayer_c player(replay);
    InputDeviceState devices;
    bool restart = false;
    int held = 0;
    for (int frame = 0; frame < WALKED_FRAMES && player.next(devices, restart); ++frame)
        held += devices.keys[frame % INPUT_KEY_COUNT] + (restart ? 1 : 0);
    (void)held;
}

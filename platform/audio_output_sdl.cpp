#include "platform/audio_output.h"

#include <SDL.h>

#include <cstdlib>

namespace {

// The sound card through SDL. SDL's audio thread calls the mix with the
// device lock held, so that lock is the output's lock; it is recursive, which
// lets a source take it again from inside its own mix.
class DeviceAudioOutput_c : public AudioOutput_c {
  public:
    DeviceAudioOutput_c() { open_device(); }

    void lock() override {
        if (device != 0)
            SDL_LockAudioDevice(device);
        else
            fallback.lock();
    }
    void unlock() override {
        if (device != 0)
            SDL_UnlockAudioDevice(device);
        else
            fallback.unlock();
    }

    // At process exit: the audio thread ends before anything it mixes is torn down.
    void close_device() {
        if (device != 0)
            SDL_CloseAudioDevice(device);
    }

  private:
    static void SDLCALL fill(void* user, Uint8* stream, int bytes) {
        auto* self = static_cast<DeviceAudioOutput_c*>(user);
        int frame_bytes = static_cast<int>(sizeof(float)) * self->format_.channels;
        self->mix_sources(reinterpret_cast<float*>(stream), bytes / frame_bytes);
    }

    void open_device() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return;
        SDL_AudioSpec want{};
        want.freq = 44100;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        // About 23 ms a callback: well inside the 45 ms half-blocks of the voices.
        want.samples = 1024;
        want.callback = fill;
        want.userdata = this;
        SDL_AudioSpec have{};
        // We mix at whatever rate the card runs; SDL converts anything else
        // (sample type, more than two speakers).
        SDL_AudioDeviceID id =
            SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (id == 0 || have.freq <= 0) {
            if (id != 0)
                SDL_CloseAudioDevice(id);
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        format_ = AudioFormat{have.freq, 2};
        device = id;
        SDL_PauseAudioDevice(device, 0);
    }

    SDL_AudioDeviceID device = 0;
    std::recursive_mutex fallback;
};

} // namespace

namespace {

DeviceAudioOutput_c* open_game_output() {
    static DeviceAudioOutput_c* output = new DeviceAudioOutput_c();
    std::atexit([] { output->close_device(); });
    return output;
}

} // namespace

AudioOutput_c& game_audio_output() {
    // Opened once and kept for the run (its sources are singletons too).
    static DeviceAudioOutput_c* output = open_game_output();
    return *output;
}

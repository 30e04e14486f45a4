/*
 * Keeps the attached sources in a small table guarded by the output's lock and sums their shares
 * into one clamped mix; the offline output drives that mix from the caller's thread.
 */
#include "platform/audio_output.h"

#include <algorithm>

bool AudioOutput_c::attach(AudioSource_c* source) {
    AudioLock hold(*this);
    // Attaching a source already in the table succeeds without a second entry, so it is never
    // mixed twice.
    for (int i = 0; i < source_count; ++i) {
        if (sources[i] == source)
            return true;
    }
    if (source_count == MAX_SOURCES)
        return false;
    sources[source_count++] = source;
    return true;
}

void AudioOutput_c::detach(AudioSource_c* source) {
    AudioLock hold(*this);
    for (int i = 0; i < source_count; ++i) {
        if (sources[i] == source) {
            // Keep the order of the others: the mix is summed in attach order.
            std::copy(sources + i + 1, sources + source_count, sources + i);
            // Clearing the freed slot leaves no stale pointer past source_count.
            sources[--source_count] = nullptr;
            return;
        }
    }
}

void AudioOutput_c::mix_sources(float* mix, int frames) {
    int values = frames * format_.channels;
    std::fill(mix, mix + values, 0.0f);
    for (int i = 0; i < source_count; ++i)
        sources[i]->mix_into(mix, frames, format_);
    for (int i = 0; i < values; ++i)
        mix[i] = std::clamp(mix[i], -1.0f, 1.0f);
}

OfflineAudioOutput_c::OfflineAudioOutput_c(AudioFormat format) {
    if (format.rate > 0 && (format.channels == 1 || format.channels == 2))
        format_ = format;
}

void OfflineAudioOutput_c::render(float* out, int frames) {
    // A closed output returns at once and leaves out unwritten.
    if (!is_open())
        return;
    AudioLock hold(*this);
    mix_sources(out, frames);
}

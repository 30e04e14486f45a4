// Entry points for outside bytes, shared by the fuzz targets (fuzz/*_fuzzer.cpp)
// and by the regression tests that replay the inputs a fuzzer once broke the
// game with (tests/regressions/<target>/). Each takes any bytes, runs them
// through the game's own path for that kind of data and returns normally: a
// fault shows as a sanitizer report or a crash, never as a result.
//
// Threads: each call runs on the calling thread alone and leaves nothing
// behind but the process-wide random generator's state.
#pragma once

#include <cstddef>
#include <cstdint>

// A level text: header, grid, objective and hero room read, every room of the
// grid built (a bounded number of them), and a few simulation steps.
void run_level_input(const uint8_t* bytes, size_t size);

// A stored image: decoded as the texture generator does.
void run_image_input(const uint8_t* bytes, size_t size);

// A song: read, its tracks merged and turned into a stream, played for a short
// while on an offline output through a silent synthesiser.
void run_midi_input(const uint8_t* bytes, size_t size);

// A replay file: read as the runner's --replay reads it, written back and
// read again (it must come back equal), then its first frames walked.
void run_replay_input(const uint8_t* bytes, size_t size);

// A settings file: read, written back and read again (it must come back equal,
// with no warning).
void run_settings_input(const uint8_t* bytes, size_t size);

// A progress file: read, written back and read again (it must come back equal,
// with no warning).
void run_progress_input(const uint8_t* bytes, size_t size);

// A level's fingerprint: FNV-1a 64 of its text bytes. A replay recorded on
// one text is refused on another, since the same controls would play a
// different game; a level file's best time is kept under it, so an edited
// file starts a record of its own.
#pragma once

#include "world/level_text.h"

#include <cstddef>
#include <cstdint>

uint64_t fnv1a_64(const uint8_t* bytes, size_t size);

inline uint64_t level_text_hash(LevelText text) {
    return fnv1a_64(text.bytes, text.count > 0 ? static_cast<size_t>(text.count) : 0);
}

/*
 * FNV-1a 64: XOR each byte in, then multiply by the prime.
 */
#include "world/level_hash.h"

uint64_t fnv1a_64(const uint8_t* bytes, size_t size) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 0x100000001b3ull;
    }
    return hash;
}

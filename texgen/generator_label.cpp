#include "texgen/generator_label.h"

#include <atomic>

#include "texgen/texture_generator.h"

namespace {
// Relaxed is enough: the pointer only ever names a string literal, which
// exists before any thread starts, and a reader that sees an older value
// shows one stale HUD line.
std::atomic<const char*> current{nullptr};
// Relaxed: it is set before the job thread starts generating and never
// changes while a scope is open.
std::atomic<bool> labels_on{true};
} // namespace

GeneratorLabelScope_c::GeneratorLabelScope_c(const char* label)
    : published(labels_on.load(std::memory_order_relaxed)) {
    if (published)
        current.store(label, std::memory_order_relaxed);
}

GeneratorLabelScope_c::~GeneratorLabelScope_c() {
    if (published)
        current.store(nullptr, std::memory_order_relaxed);
}

void TextureGenerator_c::publish_labels(bool on) {
    labels_on.store(on, std::memory_order_relaxed);
}

const char* TextureGenerator_c::current_label() {
    return current.load(std::memory_order_relaxed);
}

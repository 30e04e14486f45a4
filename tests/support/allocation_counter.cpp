/*
 * Replaces every form of global operator new and delete, so that a test can count the heap
 * allocations its own thread makes between start_counting_allocations and
 * stop_counting_allocations. The state is thread_local, so allocations made by other threads are
 * never counted. Every allocation goes through counted_allocation, which counts it when the flag
 * is set, optionally prints its stack, and takes memory from malloc or aligned_alloc. Every delete
 * form hands the memory to free, which accepts both kinds of memory.
 */
#include "support/allocation_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

thread_local bool counting = false;
thread_local long allocations = 0;
// Set only while trace_allocation runs; an allocation made inside backtrace is still counted but
// is not traced.
thread_local bool tracing = false;

// With FEZZLE_ALLOCATION_TRACE set, each counted allocation prints its size
// and the stack that asked for it, so a failing count says where to look
// (pipe through c++filt). backtrace() may itself allocate on its first call;
// the flag keeps that from recursing.
void trace_allocation(std::size_t size) {
    // The environment is read once, on the first counted allocation; setting the variable later
    // has no effect.
    static const bool wanted = std::getenv("FEZZLE_ALLOCATION_TRACE") != nullptr;
    if (!wanted || tracing)
        return;
    tracing = true;
    void* frames[24];
    int depth = backtrace(frames, 24);
    std::fprintf(stderr, "allocation of %zu bytes:\n", size);
    // backtrace_symbols_fd writes straight to the descriptor and bypasses stdio, so the header is
    // flushed first to keep it above its frames.
    std::fflush(stderr);
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    tracing = false;
}

void* counted_allocation(std::size_t size, std::size_t alignment = 0) {
    // The count goes up before memory is sought, so an allocation that then throws bad_alloc is
    // still counted.
    if (counting) {
        ++allocations;
        trace_allocation(size);
    }
    // A zero-byte request still gets its own non-null pointer, as operator new must give.
    if (size == 0)
        size = 1;
    // aligned_alloc wants the size to be a multiple of the alignment: 40 bytes at 64 becomes
    // (40+63)/64*64 = 64. Alignments up to max_align_t are already met by malloc.
    void* p = alignment > alignof(std::max_align_t)
                  ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                  : std::malloc(size);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

} // namespace

void start_counting_allocations() {
    allocations = 0;
    counting = true;
}

long stop_counting_allocations() {
    counting = false;
    return allocations;
}

void* operator new(std::size_t size) {
    return counted_allocation(size);
}
void* operator new[](std::size_t size) {
    return counted_allocation(size);
}
// The nothrow forms turn bad_alloc into a null result.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return counted_allocation(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return counted_allocation(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t a) {
    return counted_allocation(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return counted_allocation(size, static_cast<std::size_t>(a));
}
// The size and alignment arguments of the delete forms are ignored, since free needs neither.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

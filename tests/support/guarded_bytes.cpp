/*
 * Maps an anonymous area of whole readable pages followed by one PROT_NONE page, and copies the
 * bytes so that they end right at the protected page.
 */
#include "support/guarded_bytes.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

GuardedBytes_c::GuardedBytes_c(const std::string& bytes) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    // The readable pages always include at least one more byte than needed: with 4096-byte pages,
    // 4096 bytes take two pages and an empty string takes one.
    const size_t readable = (bytes.size() / page + 1) * page;
    mapped = readable + page;
    mapping = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        throw std::runtime_error("mmap failed");
    auto* base = static_cast<uint8_t*>(mapping);
    // If protecting the guard page fails, the mapping is released before the throw, since the
    // destructor will not run.
    if (mprotect(base + readable, page, PROT_NONE) != 0) {
        munmap(mapping, mapped);
        throw std::runtime_error("mprotect failed");
    }
    auto* start = base + readable - bytes.size();
    std::memcpy(start, bytes.data(), bytes.size());
    first = start;
    count = static_cast<int32_t>(bytes.size());
}

GuardedBytes_c::~GuardedBytes_c() {
    munmap(mapping, mapped);
}

// Bytes that end exactly at the end of a readable page, with an unreadable
// page right after them: a reader that looks one byte too far crashes at
// once, in the ordinary build, instead of reading whatever follows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class GuardedBytes_c {
  public:
    explicit GuardedBytes_c(const std::string& bytes);
    ~GuardedBytes_c();
    GuardedBytes_c(const GuardedBytes_c&) = delete;
    GuardedBytes_c& operator=(const GuardedBytes_c&) = delete;

    // The first byte; the last one sits just before the unreadable page.
    const uint8_t* data() const { return first; }
    int32_t size() const { return count; }

  private:
    void* mapping = nullptr;
    size_t mapped = 0;
    const uint8_t* first = nullptr;
    int32_t count = 0;
};

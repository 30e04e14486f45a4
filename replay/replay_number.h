// A reader of the numbers and letters in one piece of a replay's text,
// bounded by the piece's end: it never looks past `end` and never trusts a
// digit count.
#pragma once

#include <cstdint>
#include <string>

class NumberReader_c {
  public:
    NumberReader_c(const char* begin, const char* end) : p(begin), end(end) {}

    bool at_end() const { return p >= end; }
    // The next character, or '\0' at the end.
    char take() { return p < end ? *p++ : '\0'; }
    // Steps over `c` when it comes next.
    bool skip(char c);
    // A decimal integer ("-" allowed when low < 0) from low to high.
    bool integer(int64_t low, int64_t high, int64_t& out);
    // A finite decimal number of at most `limit` either way ("%.9g" as written).
    bool real(float limit, float& out);
    // Lowercase hexadecimal, exactly 16 digits.
    bool hex64(uint64_t& out);

  private:
    const char* p;
    const char* end;
};

// The text in [begin, end) in quotes, for an error message: cut at 24
// characters, anything unprintable shown as '?'.
std::string quoted_excerpt(const char* begin, const char* end);

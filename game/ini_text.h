// Shared by the readers of the player's `key = value` files (settings, progress).
#pragma once

#include <string_view>

// `text` without the spaces, tabs and carriage returns around it.
inline std::string_view trim_spaces(std::string_view text) {
    const char* space = " \t\r";
    size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return {};
    size_t last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

// The story told before level 1: 34 short lines, a null entry after the last.
// Empty lines separate the paragraphs.
#pragma once

#include <cstdint>

inline constexpr int32_t STORY_LINE_COUNT = 34;
// The font is drawn at half a unit per letter; longer lines would run off a
// narrow view.
inline constexpr int32_t STORY_LINE_LIMIT = 40;

extern const char* const STORY_LINES[STORY_LINE_COUNT + 1];

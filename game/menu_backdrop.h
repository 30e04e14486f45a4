// The backdrop behind the menu, the title and the story: the whole view in a
// vertical gradient from dark purple at the top to dark blue at the bottom.
#pragma once

#include <cstdint>

class Renderer_c;

inline constexpr uint32_t BACKDROP_TOP_COLOUR = 0xFF1D0028;
inline constexpr uint32_t BACKDROP_BOTTOM_COLOUR = 0xFF330800;

// Selects the screen projection and draws the gradient untextured. Main thread.
void draw_menu_backdrop(Renderer_c& renderer);

// The images stored in the program (data/images/*.tga, embedded at build
// time): the font, the pointers, the hats, the propeller frames and the other
// pictures of the texture table, plus the window icon. Read-only, any thread.
#pragma once

#include "data/embedded_file.h"
#include "texgen/texture_image.h"

extern const EmbeddedFile stored_images[];
extern const int stored_images_count;

constexpr const char* WINDOW_ICON_FILE = "icon.tga";

// The embedded file called `name` ("font.tga"), or null.
const EmbeddedFile* find_stored_image(const char* name);

// The window icon's pixels (0xAARRGGBB each) with the TOP row first, as
// window systems take icons; empty if it does not decode. Any thread.
TextureImage window_icon_image();

// The smaller images a texture is filtered from where it is drawn shrunk,
// made on the job thread with the picture, so that the main thread only
// hands them to the driver instead of spending a frame building them. Each
// level halves the one before exactly as GLU's mipmap builder does (a 2 x 2
// box rounded to nearest; a single row or column averages pairs rounded
// down), so the picture on the screen is the same whoever made the levels.
#pragma once

#include "texgen/texture_image.h"

// Fills `image.mipmaps` with every level below the full size down to 1 x 1.
// Sizes that are not powers of two get none: GLU scales those to a power of
// two first, so the upload leaves them to it.
void add_mipmap_levels(TextureImage& image);

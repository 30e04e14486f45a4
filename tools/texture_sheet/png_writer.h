// Writes 8-bit RGB pictures as PNG files with stored (uncompressed) deflate
// blocks: no compression library needed, at the price of large files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// rgb: width x height x 3 bytes, top row first. False if the file cannot be written.
bool write_png_rgb(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);

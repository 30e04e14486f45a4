// The stored-image decoder: every malformed input gets its own result code,
// and nothing is read beyond the given length.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "texgen/texture_generator.h"
#include "texgen/tga_reader.h"

namespace {

// The width and height go into little-endian 16-bit fields at offsets 12 and 14, the type at 2,
// the depth at 16; four data bytes per pixel are appended whatever the depth, each k * 7 + 1 cut
// to a byte, so neighbouring bytes differ.
std::vector<uint8_t> make_tga(int width, int height, int depth = 32, int type = 2) {
    std::vector<uint8_t> bytes(18, 0);
    bytes[2] = static_cast<uint8_t>(type);
    bytes[12] = static_cast<uint8_t>(width & 0xFF);
    bytes[13] = static_cast<uint8_t>(width >> 8);
    bytes[14] = static_cast<uint8_t>(height & 0xFF);
    bytes[15] = static_cast<uint8_t>(height >> 8);
    bytes[16] = static_cast<uint8_t>(depth);
    for (int k = 0; k < width * height * 4; ++k)
        bytes.push_back(static_cast<uint8_t>(k * 7 + 1));
    return bytes;
}

// Decodes a copy held in a block of exactly `size` bytes, so that a read past
// the end lands outside the allocation (caught under AddressSanitizer).
TgaResult decode_exact(const std::vector<uint8_t>& bytes, size_t size, TextureImage& image) {
    // For size 0 the decoder is handed nullptr and a zero length; the one-byte block only keeps
    // the allocation valid and is never passed on.
    std::unique_ptr<uint8_t[]> block(new uint8_t[size > 0 ? size : 1]);
    if (size > 0)
        std::memcpy(block.get(), bytes.data(), size);
    return decode_tga(size > 0 ? block.get() : nullptr, size, image);
}

TEST(TgaReader, DecodesPixelsUnchanged) {
    std::vector<uint8_t> bytes = make_tga(3, 2);
    TextureImage image;
    ASSERT_EQ(decode_exact(bytes, bytes.size(), image), TgaResult::OK);
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    ASSERT_EQ(image.pixels.size(), 6u);
    // The 3 x 2 image has 24 data bytes right after the 18-byte header, and they must come out in
    // the same order.
    EXPECT_EQ(std::memcmp(image.bytes(), bytes.data() + 18, 24), 0);
    // bytes blue, green, red, alpha make the value 0xAARRGGBB
    EXPECT_EQ(image.pixels[0], 0x160F0801u);
}

TEST(TgaReader, ExtraBytesAfterThePixelsAreIgnored) {
    std::vector<uint8_t> bytes = make_tga(2, 2);
    bytes.insert(bytes.end(), {1, 2, 3});
    TextureImage image;
    EXPECT_EQ(decode_exact(bytes, bytes.size(), image), TgaResult::OK);
}

struct HeaderCase {
    const char* what;
    int offset;
    uint8_t value;
    TgaResult expected;
};

// Each case patches one byte of a valid 2 x 2 file. Setting byte 13 to 1 makes the width 2 + 256 =
// 258, which needs 258 x 2 x 4 = 2064 data bytes where 16 are present.
TEST(TgaReader, RefusesEachMalformedHeaderWithItsCode) {
    const HeaderCase cases[] = {
        {"identification field", 0, 5, TgaResult::HEADER_REFUSED},
        {"colour map present", 1, 1, TgaResult::HEADER_REFUSED},
        {"colour-mapped image", 2, 1, TgaResult::HEADER_REFUSED},
        {"run-length encoded image", 2, 10, TgaResult::HEADER_REFUSED},
        {"no image data", 2, 0, TgaResult::HEADER_REFUSED},
        {"16 bits per pixel", 16, 16, TgaResult::BAD_DEPTH},
        {"0 bits per pixel", 16, 0, TgaResult::BAD_DEPTH},
        {"24 bits per pixel", 16, 24, TgaResult::NO_PIXELS},
        {"8 bits per pixel", 16, 8, TgaResult::NO_PIXELS},
        {"width 0", 12, 0, TgaResult::NO_PIXELS},
        {"height 0", 14, 0, TgaResult::NO_PIXELS},
        {"grey image type with 32 bits", 2, 3, TgaResult::OK},
        {"descriptor is not read", 17, 0x28, TgaResult::OK},
        {"width larger than the data", 13, 1, TgaResult::PIXELS_CUT},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = make_tga(2, 2);
        bytes[c.offset] = c.value;
        TextureImage image;
        TgaResult result = decode_exact(bytes, bytes.size(), image);
        EXPECT_EQ(result, c.expected) << tga_result_text(result);
        // The image stays empty whenever the result is not OK and holds pixels only when it is.
        EXPECT_EQ(image.empty(), result != TgaResult::OK);
    }
}

// The full 2 x 2 header plus 4 x 3 x 4 = 48 data bytes is 66 bytes; each shorter prefix must fail,
// with HEADER_CUT below TGA_HEADER_SIZE and PIXELS_CUT from there on.
TEST(TgaReader, EveryCutShortInputIsRefusedWithoutReadingPastTheEnd) {
    std::vector<uint8_t> bytes = make_tga(4, 3);
    for (size_t size = 0; size < bytes.size(); ++size) {
        SCOPED_TRACE(size);
        TextureImage image;
        TgaResult result = decode_exact(bytes, size, image);
        EXPECT_EQ(result, size < TGA_HEADER_SIZE ? TgaResult::HEADER_CUT : TgaResult::PIXELS_CUT);
        EXPECT_TRUE(image.empty());
    }
}

TEST(TgaReader, HugeSizesAreRefusedBeforeAnythingIsAllocated) {
    std::vector<uint8_t> bytes = make_tga(1, 1);
    // 65535 x 65535 x 4 is about 17.2 billion bytes against 4 present; the result must be
    // PIXELS_CUT with the image still empty.
    bytes[12] = bytes[13] = bytes[14] = bytes[15] = 0xFF; // 65535 x 65535 x 4 bytes claimed
    TextureImage image;
    EXPECT_EQ(decode_exact(bytes, bytes.size(), image), TgaResult::PIXELS_CUT);
    EXPECT_TRUE(image.empty());
}

// A null pointer counts as a cut header even when the given length is 100.
TEST(TgaReader, NullBytesAreACutHeader) {
    TextureImage image;
    EXPECT_EQ(decode_tga(nullptr, 100, image), TgaResult::HEADER_CUT);
}

// A colour map flag makes load_tga return an image of width 0 with no pixels; clearing it again
// lets the same bytes load as 2 x 2.
TEST(LoadTga, AnImageThatDoesNotDecodeGivesNoPixels) {
    std::vector<uint8_t> bytes = make_tga(2, 2);
    bytes[1] = 1;
    TextureImage image = TextureGenerator_c::load_tga(bytes.data(), bytes.size());
    EXPECT_TRUE(image.empty());
    EXPECT_EQ(image.width, 0);
    bytes[1] = 0;
    image = TextureGenerator_c::load_tga(bytes.data(), bytes.size());
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.pixels.size(), 4u);
}

} // namespace

// texture_sheet: draws every texture of the game (numbers 10 ... 38, high
// quality) on one picture, each over a checkerboard so that alpha shows, with
// a panel that uses them the way the game does (characters with hats and
// propellers, ground with grass, crates and thrown bodies). A debug tool: it
// uses no window and no GL, only the generators and a software rasteriser.
//
// Usage: texture_sheet [out.png]   (default texture_sheet.png)
// The PNG is stored without compression; recompress it before committing, e.g.
//   convert texture_sheet.png -define png:compression-level=9 docs/texture_sheet.png
#include <cstdio>
#include <cstring>
#include <string>

#include "core/random.h"
#include "png_writer.h"
#include "sheet_scenes.h"
#include "texgen/texture_table.h"

namespace {

constexpr int COLUMNS = 7;
constexpr int CELL_W = 168;
constexpr int CELL_H = 184;
constexpr int BOX = 136; // a texture's display box in the grid
constexpr int MARGIN = 12;
constexpr int SHEET_W = MARGIN * 2 + COLUMNS * CELL_W;

const char* texture_name(const TextureRecipe& recipe) {
    switch (recipe.number) {
    case 10:
        return "ball";
    case 11:
        return "wood";
    case 12:
        return "sphere";
    case 14:
        return "head";
    case 15:
        return "head_large_top";
    case 16:
        return "tube";
    case 17:
        return "rectangle";
    case 20:
        return "cloud";
    case 21:
        return "earth";
    default:
        return recipe.image_file != nullptr ? recipe.image_file : "?";
    }
}

// Bodies map their texture with t = 0 at the top; everything else shows t = 1 at the top.
bool shown_t_down(int number) {
    return number == 19 || number == 24 || number == 26 || number == 28;
}

void draw_texture(SoftCanvas_c& c, const TextureSet& set, int number, int x, int y, int w, int h) {
    c.checkerboard(x, y, w, h, 8, 0x6f8fb8, 0x557399);
    bool down = shown_t_down(number);
    SoftVertex q[4] = {{float(x), float(y), 0, down ? 0.0f : 1.0f},
                       {float(x + w), float(y), 1, down ? 0.0f : 1.0f},
                       {float(x), float(y + h), 0, down ? 1.0f : 0.0f},
                       {float(x + w), float(y + h), 1, down ? 1.0f : 0.0f}};
    const float white[4] = {1, 1, 1, 1};
    c.strip(q, 4, &set.at(number), white);
}

} // namespace

int main(int argc, char** argv) {
    std::string out = argc > 1 ? argv[1] : "texture_sheet.png";
    game_srand(1985); // the same clouds and wood on every run
    texture_srand(1985);

    TextureSet textures;
    for (const TextureRecipe& recipe : texture_table()) {
        TextureImage image = make_texture(recipe, 2);
        if (image.empty()) {
            std::fprintf(stderr, "texture %d (%s) did not generate\n", recipe.number,
                         texture_name(recipe));
            return 1;
        }
        textures.emplace(recipe.number, SampledTexture_c(image));
    }

    const int grid_rows = (TEXTURE_COUNT - 1 + COLUMNS - 1) / COLUMNS;
    const int font_y = 56 + grid_rows * CELL_H;
    const int panel_y = font_y + 256 + 48;
    const int panel_h = 7 * 64 + 8;
    const int heads_y = panel_y + panel_h + 8;
    const int heads_h = 3 * 64;
    const int sheet_h = heads_y + heads_h + MARGIN;
    SoftCanvas_c c(SHEET_W, sheet_h);
    c.fill_rect(0, 0, SHEET_W, sheet_h, 0x1d1428);
    print_text(c, textures, MARGIN, 10, 36, "Fezzle Fighter - textures 10 to 38, high quality",
               0xff40d0ffu);

    int k = 0;
    char label[96];
    for (const TextureRecipe& recipe : texture_table()) {
        if (recipe.number == FONT_TEXTURE)
            continue;
        int cx = MARGIN + (k % COLUMNS) * CELL_W;
        int cy = 56 + (k / COLUMNS) * CELL_H;
        ++k;
        const SampledTexture_c& t = textures.at(recipe.number);
        // keep the aspect ratio inside the display box
        int w = BOX, h = BOX;
        if (t.width() > t.height())
            h = BOX * t.height() / t.width();
        else if (t.height() > t.width())
            w = BOX * t.width() / t.height();
        draw_texture(c, textures, recipe.number, cx + (CELL_W - w) / 2, cy + (BOX - h) / 2, w, h);
        std::snprintf(label, sizeof label, "%d %s", recipe.number, texture_name(recipe));
        if (char* dot = std::strchr(label, '.'))
            *dot = '\0'; // the file's extension is the same everywhere
        print_text(c, textures, cx + 4, cy + BOX + 6, 16, label, 0xffffffffu);
        std::snprintf(label, sizeof label, "%dx%d%s", t.width(), t.height(),
                      recipe.clamp_t ? " clamp t" : "");
        print_text(c, textures, cx + 4, cy + BOX + 22, 16, label, 0xffa0a0a0u);
    }

    print_text(c, textures, MARGIN, font_y - 4, 20,
               "18 font.tga 1024x256 - glyphs of the codes 32 to 95", 0xffffffffu);
    draw_texture(c, textures, FONT_TEXTURE, MARGIN + (SHEET_W - 2 * MARGIN - 1024) / 2, font_y + 20,
                 1024, 256);

    print_text(c, textures, MARGIN, panel_y - 28, 20,
               "In the game: sprites, strips and bodies mapped as drawn", 0xffffffffu);
    draw_game_panel(c, textures, MARGIN, panel_y, SHEET_W - 2 * MARGIN, panel_h);
    draw_heads_panel(c, textures, MARGIN, heads_y, SHEET_W - 2 * MARGIN, heads_h);

    if (!write_png_rgb(out, c.width(), c.height(), c.rgb_bytes())) {
        std::fprintf(stderr, "cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("wrote %s (%d x %d)\n", out.c_str(), c.width(), c.height());
    return 0;
}

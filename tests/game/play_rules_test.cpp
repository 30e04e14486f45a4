// Rules of play around the level's outcome: the view closing in on a dead
// hero, the world standing still when too much of it is in view, the story
// picture let go once the story is over.
#include "actors/character.h"
#include "file_level_game.h"
#include "screen_fakes.h"
#include "texgen/texture_table.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// A survive level: the clock decides, guards move, and there is no exit.
const char* const SURVIVE_LEVEL = "16 3\n"
                                  "S:5\n"
                                  " H          G   \n"
                                  "        C       \n"
                                  "XXXXXXXXXXXXXXXX\n";

TEST(PlayRules, TheViewClosesInOverHalfASecondAfterTheHeroDies) {
    FileLevelGame_c t(SURVIVE_LEVEL);
    t.frames(40);
    const PlayView& view = t.game->session().view();
    ASSERT_FLOAT_EQ(view.zoom(), 0.5f); // widened while he lives
    t.game->session().hero_character()->explode_kill();
    ASSERT_FALSE(t.game->session().hero_character()->alive());
    const struct {
        int frames; // after the death
        float zoom;
    } cases[] = {{1, 0.5f - 1.0f / 60.0f}, {15, 0.25f}, {29, 1.0f / 60.0f}, {30, 0.0f}, {60, 0.0f}};
    int done = 0;
    for (const auto& c : cases) {
        t.frames(c.frames - done);
        done = c.frames;
        EXPECT_NEAR(view.zoom(), c.zoom, 1e-4f) << c.frames << " frames after the death";
    }
}

// Every moving object's box, in room order.
std::vector<float> actor_boxes(const Game_c& game) {
    std::vector<float> boxes;
    for (const RoomHandle& room : game.session().rooms().rooms())
        for (const auto& object : room->actors())
            boxes.insert(boxes.end(), {object->box().min.x, object->box().min.y,
                                       object->box().max.x, object->box().max.y});
    return boxes;
}

// With 48 rooms or more in view nothing moves, yet the clock runs on and the
// level can still be won.
TEST(PlayRules, TheWorldStandsStillWhileTooManyRoomsAreVisible) {
    const struct {
        int32_t visible;
        bool moves;
    } cases[] = {{47, true}, {48, false}, {60, false}};
    for (const auto& c : cases) {
        FileLevelGame_c t(SURVIVE_LEVEL);
        t.frames(20);
        t.act();
        t.game->session().set_level_time(4.9f);
        std::vector<float> before = actor_boxes(*t.game);
        t.headless->devices.set_key(KEY_D, true);
        for (int frame = 0; frame < 12; ++frame) {
            t.game->session().set_visible_rooms(c.visible); // as the last view update found it
            t.headless->update();
            t.headless->finish_frame();
        }
        EXPECT_EQ(actor_boxes(*t.game) != before, c.moves) << c.visible << " rooms";
        EXPECT_NEAR(t.game->session().objectives().level_time, 4.9f + 12.0f / 60.0f, 1e-3f)
            << c.visible << " rooms";
        EXPECT_TRUE(t.game->session().objectives().won) << c.visible << " rooms";
    }
}

TEST(PlayRules, TheStoryPictureIsLetGoWhenTheStoryEnds) {
    HeadlessGame_c headless(1, 0);
    Game_c& game = *headless.game;
    game.set_target(GameState::Story);
    headless.frames(2);
    ASSERT_EQ(game.state(), GameState::Story);
    make_texture(headless.renderer, headless.backend, STORY_TEXTURE);
    auto settled_picture = [&] {
        while (game.jobs().pending() > 0)
            std::this_thread::yield();
        headless.renderer.texture_cache.service(headless.backend);
        return headless.renderer.texture_cache.gl_name(STORY_TEXTURE);
    };
    headless.frames(20);
    EXPECT_NE(settled_picture(), 0u); // kept while the story shows

    headless.devices.set_key(KEY_SPACE, true); // skips to level 1
    headless.frames(1);
    headless.devices.set_key(KEY_SPACE, false);
    headless.frames(40); // through the fade
    ASSERT_EQ(game.state(), GameState::Play);
    EXPECT_EQ(settled_picture(), 0u);
}

} // namespace

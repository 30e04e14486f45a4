// The Play screen's texts as the player reads them: the end-of-level
// headline, the level text with its kills, the health. Read back from the
// batches of a real play draw.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actors/character.h"
#include "debug_game.h"
#include "screen_fakes.h"
#include "support/character_access.h"

namespace {

constexpr uint32_t RED = 0xFF0000FFu;
constexpr uint32_t GREEN = 0xFF00FF00u;

std::string level_with(const std::string& header) {
    return "16 2\n" + header + "\nH      C    G E \nXXXXXXXXXXXXXXXX\n";
}

struct HudTest : ::testing::Test {
    DebugGame_c t;
    HudTest() {
        make_texture(t.renderer, t.backend, FONT_TEXTURE);
        t.renderer.toggle_fill(); // every glyph a primitive of its own
    }
    void start(const std::string& header) {
        ASSERT_TRUE(t.start_file_level(level_with(header)));
        t.game->session().update_view(true);
    }
    std::vector<PrintedText> draw() {
        t.renderer.draw(); // empties the batches of the last draw
        t.renderer.end_frame();
        t.game->draw();
        return printed_texts(t.renderer);
    }
    // The printed text that starts with `prefix`; null when none does.
    static const PrintedText* find(const std::vector<PrintedText>& texts, const char* prefix) {
        for (const PrintedText& text : texts)
            if (text.text.rfind(prefix, 0) == 0)
                return &text;
        return nullptr;
    }
    static int count(const std::vector<PrintedText>& texts, const std::string& wanted) {
        int n = 0;
        for (const PrintedText& text : texts)
            n += text.text == wanted ? 1 : 0;
        return n;
    }
};

// The level line says what the level asks: kills against the target (green
// once the exit is open), or the seconds left to survive or to reach the
// exit, counting down beside the level clock.
TEST_F(HudTest, LevelTextSaysTheGoalAndTurnsGreenWhenItIsMet) {
    const struct {
        const char* header;
        int32_t kills;
        float seconds; // on the level clock
        const char* text;
        uint32_t colour;
    } cases[] = {
        {"K:2", 0, 0.0f, "L0  KILLS 0 / 2", RED},    {"K:2", 1, 0.0f, "L0  KILLS 1 / 2", RED},
        {"K:2", 2, 0.0f, "L0  KILLS 2 / 2", GREEN},  {"K:0", 0, 0.0f, "L0  KILLS 0 / 0", GREEN},
        {"S:5", 0, 1.25f, "L0  SURVIVE 3.8 S", RED}, {"C:5", 0, 4.5f, "L0  EXIT IN 0.5 S", RED},
        {"C:5", 0, 7.0f, "L0  EXIT IN 0.0 S", RED},
    };
    for (const auto& c : cases) {
        start(c.header);
        t.game->session().set_kills(c.kills);
        t.game->session().set_level_time(c.seconds);
        t.poll({});
        t.game->update(0.0f); // the play update decides whether the exit is open
        std::vector<PrintedText> texts = draw();
        const PrintedText* level = find(texts, "L0");
        ASSERT_NE(level, nullptr) << c.header << " kills " << c.kills;
        EXPECT_EQ(level->text, c.text) << c.header << " kills " << c.kills;
        EXPECT_EQ(level->colour, c.colour) << c.header << " kills " << c.kills;
        EXPECT_FLOAT_EQ(level->x, 0.5f * 5); // beside "#100 ", the health text
        EXPECT_FLOAT_EQ(level->y, t.renderer.view_height() - 1.0f);
    }
}

// Health dims as it runs out but stays readable on the HUD's band, keeps its
// size at every health, and at 30 or less pulses in brightness.
TEST_F(HudTest, HealthTextFollowsTheDamage) {
    start("K:1");
    Character_c& hero = *t.game->session().hero_character();
    ASSERT_FLOAT_EQ(hero.death_threshold(), 100.0f);
    const struct {
        float damage;
        const char* text;
        bool pulses;
    } cases[] = {
        {0.0f, "#100", false}, {50.0f, "#50", false}, {69.0f, "#31", false},
        {70.0f, "#30", true},  {99.5f, "#0", true},   {150.0f, "#0", true},
    };
    uint32_t last_red = 0x100;
    for (const auto& c : cases) {
        body_of(hero).parts[PART_TORSO_MIDDLE].damage = c.damage;
        recount_damage(hero);
        uint32_t red[2] = {};
        for (int moment = 0; moment < 2; ++moment) {
            t.game->set_pulse_seconds(moment == 0 ? 1.0f : 1.2f);
            std::vector<PrintedText> texts = draw();
            const PrintedText* health = find(texts, "#");
            ASSERT_NE(health, nullptr) << c.damage;
            EXPECT_EQ(health->text, c.text) << c.damage;
            EXPECT_NEAR(health->height, 0.5f, 1e-5f) << c.damage;
            EXPECT_NEAR(health->y, t.renderer.view_height() - 1.0f, 1e-5f) << c.damage;
            EXPECT_EQ(health->colour & 0xFFFFFF00u, 0xFF000000u) << c.damage << ": red";
            red[moment] = health->colour & 0xFFu;
            EXPECT_GE(red[moment], 0x70u) << c.damage << ": readable";
        }
        EXPECT_EQ(red[0] != red[1], c.pulses) << c.damage;
        if (!c.pulses) {
            EXPECT_LE(red[0], last_red) << c.damage << ": dims with damage";
            last_red = red[0];
        }
    }
}

// One headline at most, by precedence: won, lost, dead, paused. The HUD
// stays while paused.
TEST_F(HudTest, EndTextsShowOnlyTheOutcomeThatComesFirst) {
    start("C:5");
    const std::string WIN = "- YOU WIN -", TIME_OUT = "- TIME OUT -", DEAD = "- YOU ARE DEAD -",
                      PAUSED = "- PAUSED -";
    const struct {
        bool won, lost, dead, paused;
        const std::string& headline;
    } cases[] = {
        {true, true, true, true, WIN},       {true, false, true, false, WIN},
        {false, true, true, true, TIME_OUT}, {false, true, false, false, TIME_OUT},
        {false, false, true, true, DEAD},    {false, false, true, false, DEAD},
        {false, false, false, true, PAUSED},
    };
    for (const auto& c : cases) {
        t.game->session().set_won(c.won);
        t.game->session().set_lost(c.lost);
        Character_c& hero = *t.game->session().hero_character();
        if (c.dead)
            health_of(hero).die();
        else
            hero.revive();
        t.game->session().set_paused(c.paused);
        std::vector<PrintedText> texts = draw();
        std::string label = c.headline + (c.paused ? " paused" : "");
        int headlines = 0;
        for (const std::string* text : {&WIN, &TIME_OUT, &DEAD, &PAUSED})
            headlines += count(texts, *text);
        EXPECT_EQ(headlines, 1) << label;
        EXPECT_EQ(count(texts, c.headline), 1) << label;
        EXPECT_EQ(count(texts, "PRESS SPACE"), &c.headline == &PAUSED ? 0 : 1) << label;
        EXPECT_NE(find(texts, "L0"), nullptr) << label;
    }
    t.game->session().set_won(false);
    t.game->session().set_lost(false);
    t.game->session().set_paused(false);
    t.game->session().hero_character()->revive();
    std::vector<PrintedText> texts = draw();
    for (const std::string* text : {&WIN, &TIME_OUT, &DEAD, &PAUSED})
        EXPECT_EQ(count(texts, *text), 0) << *text;
}

// The win screen adds a line when the time beats the level's best (a first
// win counts); a slower win shows the headline alone.
TEST_F(HudTest, TheWinScreenSaysWhenTheTimeIsANewBest) {
    start("D");
    const struct {
        float seconds;
        int lines;
    } wins[] = {{20.0f, 1}, {25.0f, 0}, {19.0f, 1}};
    for (const auto& win : wins) {
        t.game->session().set_won(false);
        t.game->update(0.0f);
        t.game->session().set_level_time(win.seconds);
        t.game->session().set_won(true);
        t.game->update(0.0f);
        std::vector<PrintedText> texts = draw();
        EXPECT_EQ(count(texts, "- YOU WIN -"), 1) << win.seconds;
        EXPECT_EQ(count(texts, "NEW BEST TIME"), win.lines) << win.seconds;
    }
}

// The pointer is drawn only once its picture is made: before, it was a plain
// white square.
TEST_F(HudTest, ThePointerWaitsForItsPicture) {
    start("K:1");
    t.poll({});
    t.game->update(0.0f); // the play update names the pointer's picture
    draw();
    const int32_t without = t.renderer.poly_count;
    make_texture(t.renderer, t.backend, t.game->session().hero_character()->weapon_icon());
    draw();
    EXPECT_EQ(t.renderer.poly_count, without + 2) << "one quad, once the picture is there";
}

} // namespace

/*
 * Runs a headless simulation and reports on it. run_simulation builds a HeadlessGame_c from
 * SimOptions and loops one frame at a time. Frames come from a bot until the step limit, or from a
 * tape's recording until it runs out; live recordings also pass their timing and rooms. Each
 * update is timed, and its time is split evenly over the steps it ran to feed StepTimes and the
 * longest step. Progress reports and evenly spaced restarts are taken between frames. At the end
 * the world is counted and hashed into a SimReport, which format_report and format_progress turn
 * into text or one-line JSON.
 */
#include "app/headless/headless_runner.h"

#include "actors/character.h"
#include "app/app_options.h"
#include "app/command_line.h"
#include "app/headless/headless_game.h"
#include "app/headless/world_hash.h"
#include "world/level_hash.h"
#include "world/level_parser.h"
#include "world/level_table.h"
#include "world/thrown_census.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Goes through the same command-line parser as a real "-l" would, so app_options holds the file's
// text; an empty path leaves the options as they are.
void load_level_file(const std::string& path) {
    if (path.empty())
        return;
    const char* argv[] = {"shurivex-sim", "-l", path.c_str()};
    parse_command_line(3, argv, app_options);
}

// guards_alive counts every living character in the rooms' actor lists; objects sums each room's
// object count.
void fill_world_counts(const Game_c& game, SimReport& report) {
    report.objects = report.guards_alive = 0;
    const ThrownCensus thrown = count_thrown(game.session().rooms().rooms());
    report.thrown_alive = thrown.alive;
    report.thrown_unlisted = thrown.unlisted;
    report.rooms = game.session().rooms().room_count();
    report.retired_rooms = game.session().rooms().retired_count();
    report.visible_rooms = game.session().visible_rooms();
    for (const RoomHandle& room : game.session().rooms().rooms()) {
        report.objects += room->object_count();
        for (const auto& object : room->actors())
            if (object->kind_code() == KIND_CHARACTER &&
                static_cast<const Character_c&>(*object).alive())
                ++report.guards_alive;
    }
}

// Won, lost, or the hero dead: Space would restart or go on.
bool level_ended(const Game_c& game) {
    const Character_c* hero = game.session().hero_character();
    return game.session().objectives().won || game.session().objectives().lost ||
           (hero != nullptr && !hero->alive());
}

// The steps' times: the first minute's and the last minute's means, and the
// mean since the last progress report, in memory that does not grow with
// the run (a soak's memory figures are the game's).
constexpr size_t MINUTE_STEPS = 3600;

// first_sum holds only the first MINUTE_STEPS times, while last_minute is a ring written at count
// modulo MINUTE_STEPS. For example, after 5000 steps the ring holds steps 1400 to 4999.
class StepTimes {
  public:
    StepTimes() : last_minute(MINUTE_STEPS, 0.0) {}
    void add(double ms) {
        if (count < MINUTE_STEPS)
            first_sum += ms;
        last_minute[count % MINUTE_STEPS] = ms;
        ++count;
        stretch_sum += ms;
        ++stretch_count;
    }
    // Before a full minute the divisor is the steps seen: 1800 steps are averaged over 1800, not
    // 3600.
    double first_minute() const {
        return count > 0 ? first_sum / static_cast<double>(std::min(count, MINUTE_STEPS)) : 0.0;
    }
    // Slot order does not matter for a mean, so it sums the first min(count, 3600) slots; before
    // the ring wraps, these are exactly the steps seen.
    double last_minute_mean() const {
        size_t n = std::min(count, MINUTE_STEPS);
        double sum = 0.0;
        for (size_t i = 0; i < n; ++i)
            sum += last_minute[i];
        return n > 0 ? sum / static_cast<double>(n) : 0.0;
    }
    // The mean since the last call.
    double take_stretch() {
        double mean = stretch_count > 0 ? stretch_sum / static_cast<double>(stretch_count) : 0.0;
        stretch_sum = 0.0;
        stretch_count = 0;
        return mean;
    }

  private:
    std::vector<double> last_minute; // a ring
    size_t count = 0;
    double first_sum = 0.0;
    double stretch_sum = 0.0;
    size_t stretch_count = 0;
};

// ru_maxrss is the process's peak resident size, reported in kilobytes on Linux.
long peak_rss_kb() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

namespace {

// Reads the --file as the run does; the text lives as long as the options do.
LevelText sim_level_text(const SimOptions& options) {
    // Loads the file into app_options and refreshes the table's file level from it before the
    // chosen level's text is picked.
    load_level_file(options.file);
    LevelTable table = make_level_table();
    refresh_file_level(table, LevelText{app_options.level_file_text, app_options.level_file_size});
    return level_text(table, options.level);
}

} // namespace

// Hash of the level text the run plays; run_simulation stores it in a recording's level_hash.
uint64_t sim_level_hash(const SimOptions& options) {
    return level_text_hash(sim_level_text(options));
}

// With player_length the limit comes from the level's kill target rather than options.steps;
// reading the level text loads the file as well.
int32_t sim_step_limit(const SimOptions& options) {
    if (!options.player_length)
        return options.steps;
    return player_step_limit(read_objective(sim_level_text(options)).kill_target);
}

SimReport run_simulation(const SimOptions& options, const SimTape& tape) {
    // The recording is headed with level, seed, bot and level hash; update(bot) appends frames to
    // it once record_into is set below.
    app_options.full_screen = false;
    if (tape.record != nullptr) {
        *tape.record = Replay{};
        tape.record->level = options.level;
        tape.record->seed = options.seed;
        tape.record->bot = options.bot;
        tape.record->level_hash = sim_level_hash(options);
    }
    const int32_t step_limit = sim_step_limit(options);
    // Loaded here too, because the two calls above load it only when recording or with
    // player_length, and the game below fills its services from app_options.
    load_level_file(options.file);
    HeadlessSetup setup;
    setup.level = options.level;
    setup.threads = options.threads;
    setup.seed = options.seed;
    // The player's own play ran at his texture quality, with his controls.
    const bool live = tape.play != nullptr && tape.play->live;
    // Only live recordings supply the texture quality and bindings; other runs use the options'.
    if (live) {
        setup.texture_quality = tape.play->texture_quality;
        setup.bindings = &tape.play->bindings;
    }
    HeadlessGame_c headless(setup);
    headless.play_on(options.play_on);
    headless.record_into(tape.record);
    std::unique_ptr<ReplayPlayer_c> player;
    if (tape.play != nullptr)
        player = std::make_unique<ReplayPlayer_c>(*tape.play);
    const Game_c& game = *headless.game;

    SimReport report;
    int32_t steps = 0;
    // Restarts split the run into restarts + 1 even parts.
    int32_t restart_every = options.restarts > 0 ? step_limit / (options.restarts + 1) : 0;
    if (options.restarts > 0 && restart_every < 1)
        restart_every = 1;
    int32_t since_restart = 0;
    double max_step_ms = 0.0;
    StepTimes step_times; // each step's share of its frame's update
    int32_t next_progress = options.report_every;
    InputDeviceState frame_devices;
    bool frame_restart = false;
    ReplayFrameTiming frame_timing;
    std::vector<int32_t> frame_rooms;
    Clock::time_point start = Clock::now();
    // With a tape the loop ends when its frames do, whatever the step limit; without one it ends
    // at the step limit, at the level's end with until_end, or at the stall guard.
    for (int64_t frame = 0;; ++frame) {
        if (player ? !player->next(frame_devices, frame_restart, frame_timing, frame_rooms)
                   : steps >= step_limit)
            break;
        Clock::time_point before = Clock::now();
        // Three sources: the bot; a live recording with its timing and room list; any other
        // recording with its restart flag.
        int32_t ran = !player ? headless.update(options.bot)
                      : live  ? headless.update(frame_devices, frame_timing, frame_rooms)
                              : headless.update(frame_devices, frame_restart);
        double update_ms = std::chrono::duration<double, std::milli>(Clock::now() - before).count();
        report.frames = frame + 1;
        steps += ran;
        since_restart += ran;
        if (ran > 0 && update_ms / ran > max_step_ms)
            max_step_ms = update_ms / ran;
        // Each step is charged an equal share of its frame: a 6 ms frame of 3 steps adds three 2
        // ms times.
        for (int32_t i = 0; i < ran; ++i)
            step_times.add(update_ms / ran);
        // Rendering and the wait for jobs fall outside the timed span, so the step times measure
        // the update alone.
        headless.finish_frame();
        // next_progress moves one interval per report, so a frame passing two marks reports once
        // and the next frame reports again.
        if (next_progress > 0 && steps >= next_progress && tape.progress) {
            SimReport stretch;
            stretch.level = options.level;
            stretch.steps = steps;
            stretch.seed = options.seed;
            stretch.bot = options.bot;
            stretch.ms_per_step = step_times.take_stretch();
            fill_world_counts(game, stretch);
            stretch.kills = game.session().objectives().kill_count();
            stretch.level_time = game.session().objectives().level_time;
            stretch.peak_rss_kb = peak_rss_kb();
            tape.progress(stretch);
            next_progress += options.report_every;
        }
        report.max_rooms = std::max(report.max_rooms, game.session().rooms().room_count());
        if (player) {
            report.restarts += frame_restart ? 1 : 0;
            // Replays skip the restart schedule and the stall guard; their restarts come from the
            // recorded flags and are only counted.
            continue; // the recording ends where the recorded run did
        }
        if (options.until_end && level_ended(game))
            break;
        // A restart only counts when a frame follows to carry it out.
        if (report.restarts < options.restarts && since_restart >= restart_every &&
            steps < step_limit) {
            headless.restart_level();
            ++report.restarts;
            since_restart = 0;
        }
        // For a step limit of 1000, this gives up once the frame index passes 4600, even if steps
        // never reached the limit.
        if (frame > step_limit * 4LL + 600)
            break; // the level never started stepping (no hero, no rooms)
    }
    double wall_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

    report.level = options.level;
    report.steps = steps;
    report.threads = options.threads;
    report.seed = options.seed;
    report.bot = options.bot;
    report.wall_ms = wall_ms;
    // Wall time over steps, so unlike the StepTimes means it includes rendering and job waits.
    report.ms_per_step = steps > 0 ? wall_ms / steps : 0.0;
    report.max_step_ms = max_step_ms;
    report.ms_per_step_first_minute = step_times.first_minute();
    report.ms_per_step_last_minute = step_times.last_minute_mean();
    fill_world_counts(game, report);
    report.kills = game.session().objectives().kill_count();
    report.kill_target = game.session().objectives().kill_target;
    report.exit_open = game.session().objectives().exit_open;
    report.won = game.session().objectives().won;
    report.lost = game.session().objectives().lost;
    // With no hero, the hero fields keep SimReport's defaults.
    if (const Character_c* hero = game.session().hero_character()) {
        report.hero_found = true;
        report.hero_alive = hero->alive();
        report.hero_x = hero->head_position().x;
        report.hero_y = hero->head_position().y;
    }
    report.level_time = game.session().objectives().level_time;
    report.world_hash = world_state_hash(game.session());
    report.peak_rss_kb = peak_rss_kb();
    return report;
}

// Both formats take the same arguments in the same order, so a field added to one must be added to
// the other and to the argument list; snprintf cuts the text at 2048 bytes.
std::string format_report(const SimReport& r, bool json) {
    char text[2048];
    const char* format =
        json ? "{\"level\": %d, \"steps\": %d, \"threads\": %d, \"seed\": %u, \"bot\": \"%s\", "
               "\"wall_ms\": %.3f, \"ms_per_step\": %.4f, \"max_step_ms\": %.4f, \"rooms\": %d, "
               "\"retired_rooms\": %d, \"visible_rooms\": %d, \"objects\": %d, "
               "\"guards_alive\": %d, \"kills\": %d, \"kill_target\": %d, \"exit_open\": %s, "
               "\"won\": %s, \"lost\": %s, \"hero_found\": %s, \"hero_alive\": %s, "
               "\"hero_x\": %.4f, \"hero_y\": %.4f, \"level_time\": %.4f, \"peak_rss_kb\": %ld, "
               "\"restarts\": %d, \"max_rooms\": %d, \"thrown_alive\": %d, "
               "\"thrown_unlisted\": %d, \"ms_per_step_first_minute\": %.4f, "
               "\"ms_per_step_last_minute\": %.4f, \"world_hash\": \"%016llx\"}\n"
             : "level %d, %d steps, %d threads, seed %u, bot %s\n"
               "wall %.3f ms, %.4f ms per step, longest step %.4f ms\n"
               "rooms %d (retired %d, visible %d), objects %d, guards alive %d\n"
               "kills %d of %d, exit open %s, won %s, lost %s, hero found %s, hero alive %s\n"
               "hero at (%.4f, %.4f), level time %.4f s, peak memory %ld KiB\n"
               "restarts %d, most rooms %d, thrown bodies %d (%d in no room's list)\n"
               "ms per step in the first minute %.4f, in the last %.4f, world state %016llx\n";
    auto yes = [](bool b) { return b ? "true" : "false"; };
    std::snprintf(text, sizeof(text), format, r.level, r.steps, r.threads, r.seed,
                  sim_bot_name(r.bot), r.wall_ms, r.ms_per_step, r.max_step_ms, r.rooms,
                  r.retired_rooms, r.visible_rooms, r.objects, r.guards_alive, r.kills,
                  r.kill_target, yes(r.exit_open), yes(r.won), yes(r.lost), yes(r.hero_found),
                  yes(r.hero_alive), r.hero_x, r.hero_y, r.level_time, r.peak_rss_kb, r.restarts,
                  r.max_rooms, r.thrown_alive, r.thrown_unlisted, r.ms_per_step_first_minute,
                  r.ms_per_step_last_minute, static_cast<unsigned long long>(r.world_hash));
    return text;
}

// The shorter progress line carries only the stretch fields that run_simulation fills for a
// report.
std::string format_progress(const SimReport& r, bool json) {
    char text[512];
    const char* format =
        json ? "{\"progress\": true, \"steps\": %d, \"level_time\": %.2f, \"kills\": %d, "
               "\"rooms\": %d, \"objects\": %d, \"thrown_alive\": %d, \"thrown_unlisted\": %d, "
               "\"peak_rss_kb\": %ld, \"ms_per_step\": %.4f}\n"
             : "after %d steps (level time %.2f s, %d kills): rooms %d, objects %d, thrown "
               "bodies %d (%d in no room's list), peak memory %ld KiB, %.4f ms per step since "
               "the last report\n";
    std::snprintf(text, sizeof(text), format, r.steps, r.level_time, r.kills, r.rooms, r.objects,
                  r.thrown_alive, r.thrown_unlisted, r.peak_rss_kb, r.ms_per_step);
    return text;
}

// packaged-game-check GAME: starts a game program as a package placed it (the
// debian_package test unpacks the package into a scratch root and hands in
// its usr/games/fezzle-fighter), on $DISPLAY, in a window, without sound;
// waits for the title on the menu's gradient, closes the window as a window
// manager's close box does and expects the program to end with code 0.
// Exit code 0 when it did, 1 with what went wrong on stderr.
#include "child_process.h"
#include "game/menu_backdrop.h"
#include "player_view.h"
#include "screenshot.h"
#include "x11_session.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

// Generous: the package test may run on a loaded machine.
constexpr int WINDOW_TIMEOUT_MS = 30000;
constexpr int TITLE_TIMEOUT_MS = 30000;
constexpr int POLL_MS = 15;

int failed(const char* what, ChildProcess& game) {
    std::fprintf(stderr, "packaged-game-check: %s; the game said:\n%s\n", what,
                 game.stderr_text().c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("Usage: packaged-game-check GAME\n", stderr);
        return 2;
    }
    X11Session x11;
    if (!x11.connected()) {
        std::fputs("packaged-game-check: no X display ($DISPLAY)\n", stderr);
        return 1;
    }
    ChildProcess game(argv[1], {"-w"}, {"SDL_AUDIODRIVER=dummy", "FEZZLE_SOUNDFONT="});
    const XWindow window = x11.find_window(game.pid(), "Fezzle Fighter", WINDOW_TIMEOUT_MS);
    if (window == 0)
        return failed("no window", game);
    const Rgb top = unpack_colour(BACKDROP_TOP_COLOUR);
    const Rgb bottom = unpack_colour(BACKDROP_BOTTOM_COLOUR);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(TITLE_TIMEOUT_MS);
    bool title = false;
    while (!title && std::chrono::steady_clock::now() < deadline) {
        const Screenshot shot = capture_window(x11.display(), window);
        title = !shot.empty() && shows_backdrop(shot, top, bottom) && shows_title_text(shot);
        if (!title)
            std::this_thread::sleep_for(std::chrono::milliseconds(POLL_MS));
    }
    if (!title)
        return failed("the title never showed", game);
    x11.request_close(window);
    if (!game.wait_for_exit(WINDOW_TIMEOUT_MS))
        return failed("it did not end when its window was closed", game);
    if (game.exit_code() != 0)
        return failed(("it ended with code " + std::to_string(game.exit_code())).c_str(), game);
    std::printf("packaged-game-check: %s showed the title and ended with code 0\n", argv[1]);
    return 0;
}

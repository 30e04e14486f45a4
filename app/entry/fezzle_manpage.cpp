// fezzle-manpage: prints a program's section 6 manual page from the same
// table its "--help" prints, so the two cannot tell different things.
//
//   fezzle-manpage game|sim NAME VERSION DATE OUT
//
// The build runs it for each installed program (cmake/install.cmake).
#include "app/game_manual.h"
#include "app/headless/sim_manual.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 6 || (std::strcmp(argv[1], "game") != 0 && std::strcmp(argv[1], "sim") != 0)) {
        std::fputs("Usage: fezzle-manpage game|sim NAME VERSION DATE OUT\n", stderr);
        return 2;
    }
    const ProgramManual manual = std::strcmp(argv[1], "game") == 0
                                     ? game_manual(BuildVariant::Release, argv[2])
                                     : sim_manual(argv[2]);
    const std::string page = format_man_page(manual, argv[3], argv[4]);
    std::FILE* out = std::fopen(argv[5], "wb");
    if (out == nullptr || std::fwrite(page.data(), 1, page.size(), out) != page.size()) {
        std::perror(argv[5]);
        if (out != nullptr)
            std::fclose(out);
        return 1;
    }
    return std::fclose(out) == 0 ? 0 : 1;
}

// Entry point of ShurivexRelease: the shared game with the release build variant.
#include "app/shell.h"

int main(int argc, char** argv) {
    return run_game(argc, argv, BuildVariant::Release);
}

// Entry point of Shurivex: the shared game with the overlay build variant.
#include "app/shell.h"

int main(int argc, char** argv) {
    return run_game(argc, argv, BuildVariant::Overlay);
}

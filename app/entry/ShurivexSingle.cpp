// Entry point of ShurivexSingle: the shared game with the single build variant.
#include "app/shell.h"

int main(int argc, char** argv) {
    return run_game(argc, argv, BuildVariant::Single);
}

#include "shell/program_sequence.h"

int main() {
    return shell::run_program();
}

#include "platform/command_line.h"
#include "platform/data_directory.h"
#include "runtime_files.h"
#include "shell/program_sequence.h"

int main(int argc, char **argv) {
    const platform::Options options = platform::read_command_line(argc, argv);
    platform::enter_data_directory(options.data_dir, shell::runtime_files());
    platform::backend::set_window_options(options.window);
    return shell::run_program();
}

/*
 * Runs programs as child processes and keeps their exit status and both output streams, and reads
 * files back as strings for comparison. The artwork command and the fixture maker go through the
 * same call, each with its program path put before the arguments.
 */
#include "command_run.h"

#include "child_process.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

CommandRun run_command(const std::vector<std::string> &argv) {
    const testing_support::ChildResult result = testing_support::run_program(argv);
    return {result.exit_status, result.out, result.err};
}

CommandRun run_art_command(const std::vector<std::string> &arguments) {
    std::vector<std::string> argv{AK_USER_ART};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return run_command(argv);
}

void make_fixtures(const std::vector<std::string> &arguments) {
    std::vector<std::string> argv{AK_SYSTEM_PYTHON, AK_MAKE_FIXTURES};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const CommandRun made = run_command(argv);
    // A failed ASSERT leaves only this function; the caller goes on with the failure recorded.
    ASSERT_EQ(made.status, 0) << made.out << made.err;
}

std::map<std::string, std::string> files_in(const std::filesystem::path &directory) {
    std::map<std::string, std::string> files;
    if (std::filesystem::exists(directory))
        for (const auto &entry : std::filesystem::directory_iterator(directory))
            files[entry.path().filename().string()] =
                entry.is_directory() ? "(a directory)" : bytes_of(entry.path());
    return files;
}

std::string bytes_of(const std::filesystem::path &file) {
    std::ifstream in(file, std::ios::binary);
    // The empty braces make the end-of-stream iterator. A file that cannot be opened gives an
    // empty string.
    return {std::istreambuf_iterator<char>(in), {}};
}

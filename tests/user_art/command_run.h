// Running the artwork command, and the fixture maker, as a user would.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct CommandRun {
    int status;
    std::string out;
    std::string err;
};

// A program with exactly these arguments (argv[0] is its path), without a shell.
CommandRun run_command(const std::vector<std::string> &argv);

// The command with these arguments, without a shell.
CommandRun run_art_command(const std::vector<std::string> &arguments);

// make_fixtures.py with these arguments; fails the test when it fails.
void make_fixtures(const std::vector<std::string> &arguments);

// Every file in the directory with its bytes (not those of subdirectories);
// empty when the directory does not exist.
std::map<std::string, std::string> files_in(const std::filesystem::path &directory);

std::string bytes_of(const std::filesystem::path &file);

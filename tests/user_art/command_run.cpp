#include "command_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

std::string quoted(const std::string &text) {
    std::string result = "'";
    for (const char c : text)
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

CommandRun run(const std::string &program, const std::vector<std::string> &arguments,
               const std::filesystem::path &scratch) {
    std::ostringstream command;
    command << program;
    for (const std::string &argument : arguments)
        command << ' ' << quoted(argument);
    const std::filesystem::path out = scratch / "command.out", err = scratch / "command.err";
    command << " > " << quoted(out.string()) << " 2> " << quoted(err.string()) << " < /dev/null";
    const int status = std::system(command.str().c_str());
    CommandRun result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, bytes_of(out), bytes_of(err)};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return result;
}

} // namespace

CommandRun run_art_command(const std::vector<std::string> &arguments,
                           const std::filesystem::path &scratch) {
    return run(quoted(AK_USER_ART), arguments, scratch);
}

void make_fixtures(const std::vector<std::string> &arguments,
                   const std::filesystem::path &scratch) {
    const CommandRun made =
        run(quoted(AK_SYSTEM_PYTHON) + " " + quoted(AK_MAKE_FIXTURES), arguments, scratch);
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
    return {std::istreambuf_iterator<char>(in), {}};
}

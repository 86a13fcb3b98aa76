/*
 * Keeps the window state in a small key=value file. read_settings has problem_in check the text
 * and fill in the window values, and keeps the raw lines beside them. settings_text merges such
 * lines with the current values, so that comments and unknown keys survive a save, and
 * write_settings puts the resulting text in place. Trouble with the file leads to a warning and
 * default values or an unsaved state, not to the end of the program.
 */
#include "settings.h"

#include "command_line.h"
#include "platform/diagnostics.h"
#include "platform/regular_file.h"
#include "version.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string_view>

namespace launch {
namespace {

// No settings file of ours is near this size; a larger one is not ours.
constexpr std::size_t largest_file = 64 * 1024;

// The carriage return is trimmed as well, because getline leaves it at the end of a line in a file
// with CRLF line ends.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") + 1 - first);
}

// Both views point into the line given to entry_of, so an Entry must not outlive that line.
struct Entry {
    std::string_view key, value;
};

// key=value, or nothing for a blank line, a comment or a [section] line.
std::optional<Entry> entry_of(std::string_view line, bool &well_formed) {
    line = trimmed(line);
    // An empty result alone does not tell a comment from a bad line; this flag does.
    well_formed = true;
    if (line.empty() || line[0] == '#' || line[0] == ';' ||
        (line.front() == '[' && line.back() == ']'))
        return std::nullopt;
    // The first '=' separates, so a value may contain others. A line that begins with '=' has no
    // key and is not well formed.
    const std::size_t equals = line.find('=');
    well_formed = equals != std::string_view::npos && equals > 0;
    if (!well_formed)
        return std::nullopt;
    return Entry{trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1))};
}

// The words are compared exactly: "True" or an empty value gives nothing.
std::optional<bool> boolean_of(std::string_view value) {
    for (std::string_view yes : {"true", "yes", "on", "1"})
        if (value == yes)
            return true;
    for (std::string_view no : {"false", "no", "off", "0"})
        if (value == no)
            return false;
    return std::nullopt;
}

// The number must fill the whole value: "3" gives 3, but "3.5" stops at the point and gives
// nothing, as do "0" and "9".
std::optional<int> scale_of(std::string_view value) {
    if (value == "auto")
        return 0;
    int scale = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), scale);
    if (error != std::errc{} || end != value.data() + value.size() || scale < min_scale ||
        scale > max_scale)
        return std::nullopt;
    return scale;
}

std::string value_text(std::string_view key, const platform::backend::WindowOptions &window) {
    if (key == "fullscreen")
        return window.fullscreen ? "true" : "false";
    if (key == "hold_to_quit")
        return window.hold_to_quit ? "true" : "false";
    if (key == "read_aloud")
        return window.read_aloud ? "true" : "false";
    // A key not named above is taken for scale, so a new entry in known_keys needs its own branch
    // here.
    return window.scale ? std::to_string(window.scale) : "auto";
}

// The keys that settings_text rewrites, in the order in which it appends missing ones.
constexpr std::string_view known_keys[] = {"fullscreen", "scale", "hold_to_quit", "read_aloud"};

// A file of a player who never switched a lock or the voice on stays without
// its line.
bool written_when_missing(std::string_view key, const platform::backend::WindowOptions &window) {
    // This concerns missing lines only: a line already in the file stays and is rewritten as false
    // when the lock is switched off.
    if (key == "hold_to_quit")
        return window.hold_to_quit;
    if (key == "read_aloud")
        return window.read_aloud;
    return true;
}

// Why the text is not a settings file; empty when it is one.
std::string problem_in(const std::string &text, platform::backend::WindowOptions &window) {
    // Tested before the lines are split, since getline would pass a zero byte on as an ordinary
    // character.
    if (text.find('\0') != std::string::npos)
        return "it is not text";
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        bool well_formed = true;
        const std::optional<Entry> entry = entry_of(line, well_formed);
        const std::string where = "line " + std::to_string(number);
        if (!well_formed)
            return where + " is not key=value";
        if (!entry)
            continue;
        // A key without a branch here is accepted and ignored. Of a repeated key, the last value
        // counts.
        if (entry->key == "fullscreen" || entry->key == "hold_to_quit") {
            const std::optional<bool> value = boolean_of(entry->value);
            if (!value)
                return where + ": " + std::string(entry->key) + " is not true or false";
            (entry->key == "fullscreen" ? window.fullscreen : window.hold_to_quit) = *value;
        } else if (entry->key == "scale") {
            const std::optional<int> value = scale_of(entry->value);
            if (!value)
                return where + ": scale is not auto or a whole number from " +
                       std::to_string(min_scale) + " to " + std::to_string(max_scale);
            window.scale = *value;
        } else if (entry->key == "read_aloud") {
            const std::optional<bool> value = boolean_of(entry->value);
            if (!value)
                return where + ": read_aloud is not true or false";
            window.read_aloud = *value;
        }
    }
    return "";
}

// Asked separately because rename needs write permission on the directory, not on the file, and
// would replace a write-protected file without complaint.
bool read_only(const std::filesystem::path &file) {
    struct stat status;
    if (stat(file.c_str(), &status) != 0)
        return false; // not there yet
    // The permission bits too: a process of the superuser may write anything.
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(file.c_str(), W_OK) != 0;
}

// Lets write_settings leave a file alone that already has the wanted text. One that cannot be read
// counts as different.
bool holds(const std::filesystem::path &file, const std::string &text) {
    std::vector<std::uint8_t> now;
    return platform::read_regular_file(file, text.size(), now).empty() &&
           std::string(now.begin(), now.end()) == text;
}

// The whole text into a new file beside `file`, then renamed over it: a
// reader sees the old settings or the new ones, never a part.
std::string replace(const std::filesystem::path &file, const std::string &text) {
    // The new file stands in the same directory because rename does not work across file systems.
    // mkstemp overwrites the X's in place, so `staged` then holds the real name.
    std::string staged = file.string() + ".XXXXXX";
    const int fd = mkstemp(staged.data());
    if (fd < 0)
        return std::strerror(errno);
    // mkstemp creates the file for its owner alone; this lets others read it.
    bool written = fchmod(fd, 0644) == 0;
    for (std::size_t done = 0; written && done < text.size();) {
        // One write may take only part of the text: after 40 of 100 bytes the next round goes on
        // at byte 40.
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        written = wrote > 0;
        done += written ? static_cast<std::size_t>(wrote) : 0;
    }
    // The data is flushed to disk before the rename, or a crash could leave the settings' name on
    // an incomplete file. errno is saved now because close may change it.
    const int error = written && fsync(fd) == 0 ? 0 : errno;
    // close comes first so that the descriptor is released after a failed write too; rename is
    // reached only when all before it succeeded.
    if (close(fd) != 0 || error || rename(staged.c_str(), file.c_str()) != 0) {
        // Taken before unlink, which may set errno itself.
        const std::string why = std::strerror(error ? error : errno);
        unlink(staged.c_str());
        return why;
    }
    return "";
}

} // namespace

std::filesystem::path settings_file() {
    std::filesystem::path base;
    // A relative or empty value is passed over as if unset and HOME is tried; with no absolute
    // path in either, the result is empty.
    if (const char *config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        base = config;
    else if (const char *home = std::getenv("HOME"); home && home[0] == '/')
        base = std::filesystem::path(home) / ".config";
    else
        return {};
    return base / ak_program / "settings.ini";
}

Settings read_settings(const std::filesystem::path &file) {
    Settings read;
    const platform::FileKind kind = platform::file_kind(file);
    // No file yet is an ordinary start: the defaults, without a warning.
    if (kind == platform::FileKind::missing)
        return read;
    std::vector<std::uint8_t> bytes;
    const bool readable = kind == platform::FileKind::regular &&
                          platform::read_regular_file(file, largest_file, bytes).empty();
    std::string text(bytes.begin(), bytes.end());
    std::string problem;
    if (kind == platform::FileKind::other)
        problem = "it is not a regular file";
    else if (!readable)
        problem = "it cannot be read";
    else if (text.size() > largest_file)
        problem = "it is too large to be a settings file";
    else
        problem = problem_in(text, read.window);
    if (!problem.empty()) {
        platform::warn("%s: %s; starting with the default window settings", file.c_str(),
                       problem.c_str());
        // A fresh object, since `read` may already hold values from lines before the bad one. It
        // is marked replaceable if the bytes could be read, even when they made no valid settings.
        Settings defaults;
        defaults.replaceable = readable;
        return defaults;
    }
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        read.lines.push_back(line);
    return read;
}

std::string settings_text(const std::vector<std::string> &lines,
                          const platform::backend::WindowOptions &window) {
    std::string text;
    bool present[std::size(known_keys)] = {};
    // The heading goes in only when there are no lines to keep, so it is not added again at each
    // save.
    if (lines.empty())
        text = "# Animal Korvalembitrus: the window as it was last left\n";
    for (const std::string &line : lines) {
        bool well_formed = true;
        const std::optional<Entry> entry = entry_of(line, well_formed);
        std::string kept = line;
        for (std::size_t k = 0; entry && k < std::size(known_keys); ++k)
            if (entry->key == known_keys[k]) {
                // The line is rewritten where it stands: with a current scale of 3, "scale = 2"
                // becomes "scale=3".
                kept = std::string(known_keys[k]) + "=" + value_text(known_keys[k], window);
                present[k] = true;
            }
        text += kept + "\n";
    }
    for (std::size_t k = 0; k < std::size(known_keys); ++k)
        if (!present[k] && written_when_missing(known_keys[k], window))
            text += std::string(known_keys[k]) + "=" + value_text(known_keys[k], window) + "\n";
    return text;
}

void write_settings(const std::filesystem::path &file, const std::string &text) {
    // Through a symbolic link (settings kept with a user's other dotfiles) the
    // file it points to is replaced and the link kept. Only a regular file is
    // ever replaced.
    std::error_code error;
    // weakly_canonical also takes a path whose last parts do not exist yet, as at the first save.
    std::filesystem::path target = std::filesystem::weakly_canonical(file, error);
    if (error)
        target = file;
    if (platform::file_kind(target) == platform::FileKind::other || read_only(target) ||
        holds(target, text))
        return;
    // Directories that already exist are no error, and success clears what weakly_canonical may
    // have left in `error`.
    std::filesystem::create_directories(target.parent_path(), error);
    const std::string why = error ? error.message() : replace(target, text);
    if (!why.empty())
        platform::warn("the window settings cannot be kept in %s: %s", file.c_str(), why.c_str());
}

} // namespace launch

/*
 * Puts a set of files into an output directory by staging them in a hidden directory first and
 * then renaming. The constructor makes the staging directory and settles whether it lies inside or
 * beside the destination; the caller fills path() and then calls move_into_place(), which branches
 * on that early choice. An object destroyed while placed_ is still false takes its staged files
 * with it. output_problems() can be asked on its own beforehand, and is asked again just before
 * files are moved into an existing directory.
 */
#include "output_directory.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace user_art {
namespace {

namespace fs = std::filesystem;

// Where the files a staged file replaces wait until all are in place.
constexpr const char *replaced_directory = ".replaced";

// Later code needs the last name and its parent, and a slash at the end spoils both: "/a/out/" has
// an empty filename and the parent "/a/out". Here it becomes "/a/out"; the root stays "/".
fs::path absolute_without_trailing_slash(const fs::path &path) {
    fs::path result = fs::absolute(path).lexically_normal();
    if (!result.has_filename() && result.has_parent_path())
        result = result.parent_path();
    return result;
}

std::string reason(const std::error_code &error) {
    return " (" + error.message() + ")";
}

// Ctrl-C and the like wait while the files are moved, and put back: a signal
// that ended the command halfway would leave half the files moved.
class SignalsHeld {
  public:
    SignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
            sigaddset(&held, signal);
        // Keeps the caller's mask, so that the destructor restores it instead of unblocking the
        // four: a signal that was blocked before stays blocked, and one that arrived meanwhile is
        // delivered then.
        sigprocmask(SIG_BLOCK, &held, &before_);
    }
    ~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    SignalsHeld(const SignalsHeld &) = delete;
    SignalsHeld &operator=(const SignalsHeld &) = delete;

  private:
    sigset_t before_;
};

} // namespace

std::vector<std::string> output_problems(const fs::path &destination,
                                         const std::vector<std::string> &files) {
    std::error_code error;
    const fs::file_status status = fs::status(destination, error);
    if (!fs::exists(status)) {
        const fs::path parent = absolute_without_trailing_slash(destination).parent_path();
        if (!fs::is_directory(parent))
            return {destination.string() + ": cannot be made, " + parent.string() +
                    " is not a directory"};
        // Making an entry in a directory takes both write and search permission on it.
        if (access(parent.c_str(), W_OK | X_OK) != 0)
            return {destination.string() + ": cannot be made, " + parent.string() +
                    " cannot be written into"};
        return {};
    }
    if (!fs::is_directory(status))
        return {destination.string() + ": exists and is not a directory"};
    std::vector<std::string> problems;
    if (access(destination.c_str(), W_OK | X_OK) != 0)
        problems.push_back(destination.string() + ": cannot be written into");
    for (const std::string &file : files) {
        // The link itself is looked at, not its target: a rename replaces the link, so even one to
        // a directory is no obstacle.
        const fs::file_status there = fs::symlink_status(destination / file, error);
        if (fs::exists(there) && !fs::is_regular_file(there) && !fs::is_symlink(there))
            problems.push_back((destination / file).string() +
                               (fs::is_directory(there) ? ": is a directory" : ": is not a file") +
                               ", where the command puts its " + file);
    }
    return problems;
}

StagedDirectory::StagedDirectory(fs::path destination)
    : destination_(absolute_without_trailing_slash(destination)) {
    if (fs::exists(destination_) && !fs::is_directory(destination_))
        throw std::runtime_error(destination.string() + ": exists and is not a directory");
    inside_ = fs::exists(destination_);
    const fs::path where = inside_ ? destination_ : destination_.parent_path();
    // For "/a/out" the pattern is "/a/.out.new-XXXXXX", or "/a/out/.out.new-XXXXXX" when that
    // directory exists. mkdtemp writes the chosen name over the X's, so pattern holds the real
    // path afterwards.
    std::string pattern =
        (where / ("." + destination_.filename().string() + ".new-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error(where.string() + ": cannot make a directory there to write into");
    staged_ = pattern;
    // Made private to its owner; it may become the output directory, so give it the usual rights.
    const mode_t mask = umask(0);
    // The mask can only be read by setting it, so it is put back at once; a mask of 022 gives 0755
    // below.
    umask(mask);
    fs::permissions(staged_, static_cast<fs::perms>(0777 & ~mask));
}

StagedDirectory::~StagedDirectory() {
    std::error_code ignored; // a destructor must not throw
    if (!placed_)
        fs::remove_all(staged_, ignored);
}

void StagedDirectory::move_into_place() {
    if (!inside_) {
        std::error_code error;
        fs::rename(staged_, destination_, error);
        if (error)
            throw std::runtime_error(destination_.string() + ": cannot move the files into place" +
                                     reason(error));
        // staged_ no longer names anything, so the destructor has nothing to remove.
        placed_ = true;
        return;
    }
    move_into_existing();
    std::error_code ignored; // all is in place: what is left is the files replaced
    fs::remove_all(staged_, ignored);
    placed_ = true;
}

void StagedDirectory::move_into_existing() {
    std::vector<std::string> files;
    for (const auto &entry : fs::directory_iterator(staged_))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end()); // the same order every time, for the undoing too
    if (const std::vector<std::string> problems = output_problems(destination_, files);
        !problems.empty())
        throw std::runtime_error(problems.front());

    // Made only after the staged files were listed, so that it is not taken for one of them, and
    // inside staged_, so that setting a file aside is a rename too.
    const fs::path replaced = staged_ / replaced_directory;
    fs::create_directory(replaced);
    const SignalsHeld held;
    struct Moved {
        std::string file;
        bool replaced_one;
    };
    std::vector<Moved> moved;
    std::error_code error;
    std::string failed;
    bool restored = true;
    for (const std::string &file : files) {
        // A dangling symbolic link counts as existing here, so it is set aside and can come back.
        const bool existed = fs::exists(fs::symlink_status(destination_ / file));
        if (existed) {
            fs::rename(destination_ / file, replaced / file, error);
            if (error) {
                failed = file;
                break;
            }
        }
        fs::rename(staged_ / file, destination_ / file, error);
        if (error) {
            // This file is not in `moved` yet, so what it replaced goes back here. The undoing has
            // an error of its own because `error` must still tell why the move failed.
            std::error_code undo_error;
            if (existed)
                fs::rename(replaced / file, destination_ / file, undo_error);
            restored = !undo_error;
            failed = file;
            break;
        }
        moved.push_back({file, existed});
    }
    if (failed.empty())
        return;
    // Put back what was there, newest first.
    const std::string why = reason(error);
    for (auto undo = moved.rbegin(); undo != moved.rend(); ++undo) {
        std::error_code undo_error;
        fs::rename(destination_ / undo->file, staged_ / undo->file, undo_error);
        if (undo->replaced_one)
            fs::rename(replaced / undo->file, destination_ / undo->file, undo_error);
        restored = restored && !undo_error;
    }
    if (!restored) {
        placed_ = true; // keep the files replaced, which are the user's
        throw std::runtime_error(destination_.string() + ": cannot move " + failed + " into place" +
                                 why + ", nor put every file back; the files " +
                                 "it replaced are in " + replaced.string());
    }
    throw std::runtime_error(destination_.string() + ": cannot move " + failed + " into place" +
                             why + "; the directory is as it was");
}

} // namespace user_art

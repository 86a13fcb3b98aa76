/*
 * Gets a reduced picture by way of files: the source and the palette are written as PNGs, an
 * external program turns them into a third, and that one is read back. The file names are fixed,
 * so runs that overlap need a scratch directory each.
 */
#include "imagemagick_remap.h"

#include "pictures/program_palette.h"
#include "platform/ega_colour.h"
#include "png_files.h"

#include <spawn.h>
#include <sys/wait.h>

#include <stdexcept>
#include <string>
#include <vector>

extern char **environ;

namespace measures {
namespace {

// Starts arguments[0] as a path, without a search of PATH, and blocks until it ends. At least two
// arguments are needed, since the failure message names arguments[1].
void run(const std::vector<std::string> &arguments) {
    std::vector<char *> argv;
    // The pointers borrow the strings' own storage, so arguments must outlive the spawn.
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error(arguments[0] + ": cannot be started");
    int status = 0;
    // A child killed by a signal has no exit status, so WIFEXITED is tested before WEXITSTATUS.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(arguments[0] + " failed on " + arguments[1]);
}

// The program palette as a 16 x 1 picture, for -remap.
void write_palette(const std::filesystem::path &file) {
    artwork::RgbaImage palette{16, 1, {}};
    for (int entry = 0; entry < 16; ++entry) {
        const platform::Rgb c = platform::ega_to_rgb(pictures::program_palette.colors[entry]);
        palette.pixels.push_back({c.r, c.g, c.b, 255});
    }
    write_png(file, palette);
}

} // namespace

artwork::RgbaImage imagemagick_remap(const artwork::RgbaImage &source, Dither dither,
                                     const std::filesystem::path &scratch) {
    const std::filesystem::path in = scratch / "source.png", palette = scratch / "palette.png",
                                out = scratch / "reduced.png";
    write_png(in, source);
    write_palette(palette);
    std::vector<std::string> command{AK_IMAGEMAGICK_CONVERT, in.string()};
    // +dither keeps -remap from adding error diffusion on top of the ordered pattern.
    if (dither == Dither::ordered)
        command.insert(command.end(), {"-ordered-dither", "o4x4,4", "+dither"});
    else
        command.insert(command.end(), {"-dither", "FloydSteinberg"});
    command.insert(command.end(),
                   {"-remap", palette.string(), "-define", "png:color-type=2", out.string()});
    run(command);
    return read_png(out);
}

} // namespace measures

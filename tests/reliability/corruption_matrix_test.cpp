// Every file the game reads, damaged in every way a user's disk or hand can
// damage it, read for real by the whole program on the headless backend. A
// key script takes the program to the moment the file is read and a little
// past it; the child reports what it saw at each wait and pause, and the
// table of outcomes below says what must have happened. No case may crash,
// outlast its time bound or draw a sanitizer report.
#include "backends/headless/headless_backend.h"
#include "child_process.h"
#include "game/animal_spaces.h"
#include "headless_session.h"
#include "pictures/bmp_layout.h"
#include "pictures/silhouette_store.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/little_endian.h"
#include "platform/screen.h"
#include "routes.h"
#include "scratch_directory.h"
#include "shell/program_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using game::Animal;
using Bytes = std::vector<unsigned char>;

constexpr int seconds_per_case = 20; // a hang, not a slow machine, outlasts this
const char start_failure_text[] = "\nBGI Error: Graphics not initialized (use 'initgraph')\n\n";

// ---- What the child reports -------------------------------------------------

// At each key wait: the wait's number, whether the screen shows nothing but
// the memory failure's lines, and at a placement's first wait the pixels the
// animal's silhouette sets. At each pause: the picture's ink. At the title:
// the height of the prompt's font (8 is the fallback font).
struct Report {
    int status = 0;
    std::string out, err;
    double seconds = 0;
    int font_height = -1;
    std::vector<int> waits;       // numbers of the waits reached
    int memory_message_at = -1;   // the wait that showed the memory failure
    std::vector<int> silhouette;  // per placement wait: the silhouette's pixels
    std::vector<int> pause_ink;   // per pause: pixels not 0
    std::vector<int> pause_white; // per pause: pixels of colour 15
};

bool shows_only_memory_message() {
    const Box ink = ink_box();
    return !ink.empty() && ink.left < 10 && ink.top >= 50 && ink.bottom < 130 &&
           colours_in(whole_screen) == std::vector<int>{0, 15};
}

int silhouette_pixels(Animal animal) {
    const auto before = shown().pixels;
    pictures::toggle_silhouette(animal, start_position.first, start_position.second);
    int changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
        changed += before[i] != shown().pixels[i];
    pictures::toggle_silhouette(animal, start_position.first, start_position.second);
    return changed;
}

// Waits: 0 the title, 1 the instructions, 2 + a the first wait of animal a's
// placement, 18 the score page. ESC at wait `stop` ends the run.
void run_program_until(int stop) {
    int wait = 0, pause = 0;
    platform::headless::set_key_source([&wait, stop] {
        const int n = wait++;
        std::printf("wait %d mem %d\n", n, shows_only_memory_message() ? 1 : 0);
        if (n == 0)
            std::printf("font %d\n", platform::textheight("H"));
        if (n >= 2 && n < 2 + game::animal_count)
            std::printf("silhouette %d\n", silhouette_pixels(static_cast<Animal>(n - 2)));
        if (n == stop)
            platform::headless::push_keys({platform::key_code::esc});
        else if (n == 0)
            platform::headless::push_keys({' '});
        else if (n == 1)
            platform::headless::push_keys({platform::key_code::enter});
        else if (n < 2 + game::animal_count)
            for (int code : route_home(static_cast<Animal>(n - 2)))
                platform::headless::push_keys({code});
        else
            platform::headless::push_keys({platform::key_code::esc});
    });
    platform::headless::set_pause_observer([&pause](int) {
        std::printf("pause %d ink %d white %d\n", pause++,
                    platform::screen_width * platform::screen_height - count_colour(0),
                    count_colour(15));
    });
    std::exit(shell::run_program());
}

Report run_case(int stop) {
    const auto started = std::chrono::steady_clock::now();
    const ChildResult child = run_in_child([stop] {
        alarm(seconds_per_case);
        platform::headless::reset();
        try {
            run_program_until(stop);
        } catch (...) { // as the program's own main would: an uncaught exception aborts
            std::abort();
        }
    });
    Report r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    r.status = child.exit_status;
    r.err = child.err;
    std::istringstream lines(child.out);
    std::string word, line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        int a = 0, b = 0, c = 0;
        std::string w1, w2;
        in >> word;
        if (word == "wait" && in >> a >> w1 >> b) {
            r.waits.push_back(a);
            if (b)
                r.memory_message_at = a;
        } else if (word == "font" && in >> a) {
            r.font_height = a;
        } else if (word == "silhouette" && in >> a) {
            r.silhouette.push_back(a);
        } else if (word == "pause" && in >> a >> w1 >> b >> w2 >> c) {
            r.pause_ink.push_back(b);
            r.pause_white.push_back(c);
        } else {
            r.out += line + "\n"; // what the program itself wrote
        }
    }
    return r;
}

namespace bmp_layout = pictures::bmp_layout;

// ---- The files and their damage ---------------------------------------------

enum class Kind { driver, font, silhouette, picture };

struct GameFile {
    std::string name;
    Kind kind;
    int animal = 0;   // silhouettes and pictures
    int x = 0, y = 0; // where a BMP is drawn
    friend void PrintTo(const GameFile &f, std::ostream *os) { *os << f.name; }
};

std::vector<GameFile> game_files() {
    std::vector<GameFile> files = {
        {platform::driver_file_name,     Kind::driver},
        {platform::small_font_file_name, Kind::font  },
    };
    for (const auto &row : pictures::silhouette_files)
        files.push_back({row.file, Kind::silhouette, static_cast<int>(row.animal), row.x, row.y});
    for (int a = 0; a < game::animal_count; ++a) {
        const game::AnimalSpace &space = game::animal_spaces[a];
        files.push_back({space.picture_file, Kind::picture, a, space.picture_x, space.picture_y});
    }
    return files;
}

// What must happen, one row per kind of case.
enum class Outcome {
    start_fails,         // the library's message on stdout, one line on stderr, 255
    font_falls_back,     // the prompt in the 8 x 8 font; the game goes on
    font_still_valid,    // an odd but valid font; the game goes on with it
    named_nothing_drawn, // the file named on stderr, nothing drawn; the game goes on
    nothing_drawn,       // nothing drawn, nothing said; the game goes on
    all_white,           // every pixel of the picture in colour 15; the game goes on
    rest_white,          // the rows past the end of the file in colour 15; goes on
    as_untouched,        // drawn exactly as the file before the change; goes on
    memory_failure,      // the memory failure's lines, one key, status 1
    goes_on,             // drawn somehow; the game goes on
};

struct Case {
    std::string name;
    Outcome outcome;
    std::function<void(const fs::path &)> damage; // applied to the file in the scratch directory
    bool skip = false;
};

Bytes read_bytes(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const fs::path &path, const Bytes &bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char *>(bytes.data()), static_cast<long>(bytes.size()));
}

std::function<void(const fs::path &)> change(std::function<void(Bytes &)> edit) {
    return [edit](const fs::path &path) {
        Bytes bytes = read_bytes(path);
        edit(bytes);
        write_bytes(path, bytes);
    };
}

std::function<void(const fs::path &)> set_field(std::size_t offset, int size, std::uint32_t value) {
    return change([=](Bytes &b) {
        for (int i = 0; i < size; ++i)
            b[offset + i] = static_cast<unsigned char>(value >> (8 * i));
    });
}

std::int32_t field32(const Bytes &b, std::size_t offset) {
    return static_cast<std::int32_t>(platform::read_u32(b.data() + offset));
}

// The reader's rule for a size: the 32-bit pixel count against the free
// memory, then nothing drawn for a size of 0 or less.
Outcome by_size(std::int32_t width, std::int32_t height, Outcome otherwise) {
    const std::uint32_t count =
        static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height);
    if (count >= platform::farcoreleft())
        return Outcome::memory_failure;
    if (width <= 0 || height <= 0)
        return Outcome::nothing_drawn;
    return otherwise;
}

Bytes random_bytes(std::size_t size, const std::string &seed) {
    std::mt19937 random(static_cast<unsigned>(std::hash<std::string>{}(seed)));
    Bytes bytes(size);
    for (unsigned char &b : bytes)
        b = static_cast<unsigned char>(random());
    return bytes;
}

// Damage every file can take; `invalid` is the outcome of a file the reader
// cannot use (the driver's and font's files are then refused whole).
std::vector<Case> damage_to_any_file(const GameFile &file, const Bytes &original) {
    const bool bmp = file.kind == Kind::silhouette || file.kind == Kind::picture;
    const Outcome refused = file.kind == Kind::driver ? Outcome::start_fails
                            : file.kind == Kind::font ? Outcome::font_falls_back
                                                      : Outcome::named_nothing_drawn;
    const Outcome too_short = bmp ? Outcome::nothing_drawn : refused;
    auto cut = [](std::size_t size) {
        return change([size](Bytes &b) { b.resize(std::min(size, b.size())); });
    };
    auto replace_by = [](std::function<void(const fs::path &)> make) {
        return [make](const fs::path &p) {
            fs::remove(p);
            make(p);
        };
    };
    const auto missing = [](const fs::path &p) { fs::remove(p); };
    const auto directory = replace_by([](const fs::path &p) { fs::create_directory(p); });
    const auto loop = replace_by([](const fs::path &p) { fs::create_symlink(p.filename(), p); });
    const auto unreadable = [](const fs::path &p) { fs::permissions(p, fs::perms::none); };
    const bool as_root = geteuid() == 0; // root reads an unreadable file anyway
    const Outcome cut_short = bmp ? Outcome::all_white : refused;
    const Outcome cut_half = bmp ? Outcome::rest_white : refused;
    // clang-format off
    //  damage           what must happen  how                       skipped
    std::vector<Case> cases = {
        {"missing",       refused,          missing                           },
        {"empty",         too_short,        cut(0)                            },
        {"directory",     refused,          directory                         },
        {"symlink_loop",  refused,          loop                              },
        {"no_permission", refused,          unreadable,               as_root },
        {"cut_1",         too_short,        cut(1)                            },
        {"cut_13",        too_short,        cut(bmp_layout::file_header_bytes - 1)},
        {"cut_53",        too_short,        cut(bmp_layout::headers_bytes - 1)   },
        {"cut_60",        cut_short,        cut(60)                           },
        {"cut_half",      cut_half,         cut(original.size() / 2)          },
    };
    // clang-format on
    const Bytes noise = random_bytes(original.size(), file.name);
    cases.push_back({"random_bytes",
                     bmp ? by_size(field32(noise, bmp_layout::width),
                                   field32(noise, bmp_layout::height), Outcome::goes_on)
                         : refused,
                     [noise](const fs::path &p) { write_bytes(p, noise); }});
    return cases;
}

std::vector<Case> damage_to_bmp_headers(const Bytes &original) {
    const std::int32_t width = field32(original, bmp_layout::width),
                       height = field32(original, bmp_layout::height);
    std::vector<Case> cases;
    for (const auto &[value, name] : std::initializer_list<std::pair<std::int32_t, const char *>>{
             {0,         "0"        },
             {-1,        "minus_1"  },
             {INT32_MIN, "int32_min"},
             {INT32_MAX, "int32_max"},
             {65536,     "65536"    }
    }) {
        cases.push_back({std::string("width_") + name, by_size(value, height, Outcome::goes_on),
                         set_field(bmp_layout::width, 4, static_cast<std::uint32_t>(value))});
        cases.push_back({std::string("height_") + name, by_size(width, value, Outcome::goes_on),
                         set_field(bmp_layout::height, 4, static_cast<std::uint32_t>(value))});
    }
    cases.push_back(
        {"offset_past_end", Outcome::all_white,
         set_field(bmp_layout::data_offset, 4, static_cast<std::uint32_t>(original.size() + 1))});
    for (int bits : {1, 8, 24, 32})
        cases.push_back(
            {"bits_" + std::to_string(bits), Outcome::as_untouched,
             set_field(bmp_layout::bits_per_pixel, 2, static_cast<std::uint32_t>(bits))});
    for (int compression : {1, 2})
        cases.push_back(
            {"compression_" + std::to_string(compression), Outcome::as_untouched,
             set_field(bmp_layout::compression, 4, static_cast<std::uint32_t>(compression))});
    return cases;
}

// The driver file's header: magic and version; every change refuses it.
std::vector<Case> damage_to_driver_header() {
    return {
        {"magic_0",     Outcome::start_fails, set_field(0, 4, 0)         },
        {"magic_max",   Outcome::start_fails, set_field(0, 4, 0xFFFFFFFF)},
        {"version_0",   Outcome::start_fails, set_field(8, 2, 0)         },
        {"version_max", Outcome::start_fails, set_field(8, 2, 0xFFFF)    },
        {"version_2",   Outcome::start_fails, set_field(8, 2, 2)         },
    };
}

// The font file's header, field by field. "Beyond" is the first value the
// format refuses: a scale that makes the widest glyph (x) or the cell (y)
// too large for the screen at size 10, a range of codes past 255.
std::vector<Case> damage_to_font_header(const Bytes &original) {
    const int denominator = platform::read_u16(original.data() + 14);
    const int cell = original[16], first = original[17], count = original[18];
    int widest = 0;
    for (int g = 0; g < count; ++g)
        widest = std::max<int>(widest, original[19 + 3 * g]);
    auto first_too_large = [denominator](int units, int limit) { // smallest scale past the screen
        int scale = 1;
        while ((units * 10 * scale + denominator / 2) / denominator < limit)
            ++scale;
        return static_cast<std::uint32_t>(scale);
    };
    using O = Outcome;
    const auto beyond_x = first_too_large(widest, 640), beyond_y = first_too_large(cell, 480);
    const auto beyond_first = static_cast<std::uint32_t>(257 - count);
    const auto beyond_count = static_cast<std::uint32_t>(257 - first);
    // clang-format off
    //  field                 what must happen     offset size value
    return {
        {"magic_0",            O::font_falls_back,  set_field(0,  4, 0)           },
        {"magic_max",          O::font_falls_back,  set_field(0,  4, 0xFFFFFFFF)  },
        {"version_0",          O::font_falls_back,  set_field(8,  2, 0)           },
        {"version_max",        O::font_falls_back,  set_field(8,  2, 0xFFFF)      },
        {"version_2",          O::font_falls_back,  set_field(8,  2, 2)           },
        {"x_scale_0",          O::font_falls_back,  set_field(10, 2, 0)           },
        {"x_scale_max",        O::font_falls_back,  set_field(10, 2, 0xFFFF)      },
        {"x_scale_beyond",     O::font_falls_back,  set_field(10, 2, beyond_x)    },
        {"y_scale_0",          O::font_falls_back,  set_field(12, 2, 0)           },
        {"y_scale_max",        O::font_falls_back,  set_field(12, 2, 0xFFFF)      },
        {"y_scale_beyond",     O::font_falls_back,  set_field(12, 2, beyond_y)    },
        {"denominator_0",      O::font_falls_back,  set_field(14, 2, 0)           },
        {"denominator_max",    O::font_still_valid, set_field(14, 2, 0xFFFF)      }, // tiny letters
        {"cell_height_0",      O::font_falls_back,  set_field(16, 1, 0)           },
        {"cell_height_max",    O::font_still_valid, set_field(16, 1, 0xFF)        }, // still fits at size 10
        {"first_char_0",       O::font_still_valid, set_field(17, 1, 0)           }, // other glyphs
        {"first_char_max",     O::font_falls_back,  set_field(17, 1, 0xFF)        },
        {"first_char_beyond",  O::font_falls_back,  set_field(17, 1, beyond_first)},
        {"glyph_count_0",      O::font_falls_back,  set_field(18, 1, 0)           },
        {"glyph_count_max",    O::font_falls_back,  set_field(18, 1, 0xFF)        },
        {"glyph_count_beyond", O::font_falls_back,  set_field(18, 1, beyond_count)},
    };
    // clang-format on
}

std::vector<Case> cases_for(const GameFile &file, const Bytes &original) {
    std::vector<Case> cases = {
        {"untouched", Outcome::goes_on, [](const fs::path &) {}}
    };
    for (Case &c : damage_to_any_file(file, original))
        cases.push_back(std::move(c));
    std::vector<Case> headers = file.kind == Kind::driver ? damage_to_driver_header()
                                : file.kind == Kind::font ? damage_to_font_header(original)
                                                          : damage_to_bmp_headers(original);
    for (Case &c : headers)
        cases.push_back(std::move(c));
    return cases;
}

// ---- Judging a run ----------------------------------------------------------

// The wait at which the run is ended with ESC: soon after the file was read.
int stop_for(const GameFile &file) {
    switch (file.kind) {
    case Kind::silhouette:
    case Kind::picture:
        return 2 + file.animal + 1;
    default:
        return 2;
    }
}

// Pixels of a w x h picture at (x, y) that lie on the screen, and of its
// top `rows` rows.
int visible(const GameFile &f, std::int32_t w, std::int32_t rows) {
    const int width = std::max(0, std::min(f.x + w, 640) - std::max(f.x, 0));
    const int height = std::max(0, std::min(f.y + rows, 480) - std::max(f.y, 0));
    return width * height;
}

// The pixels the picture sets, as the pause or the silhouette shows them.
int drawn_pixels(const GameFile &f, const Report &r) {
    if (f.kind == Kind::picture)
        return f.animal < std::ssize(r.pause_white) ? r.pause_white[f.animal] : -1;
    return f.animal < std::ssize(r.silhouette) ? r.silhouette[f.animal] : -1;
}
int ink(const GameFile &f, const Report &r) {
    if (f.kind == Kind::picture)
        return f.animal < std::ssize(r.pause_ink) ? r.pause_ink[f.animal] : -1;
    return f.animal < std::ssize(r.silhouette) ? r.silhouette[f.animal] : -1;
}

std::string judge(const GameFile &f, const Case &c, const Report &r, const Report &untouched,
                  const Bytes &original, std::size_t damaged_size) {
    std::ostringstream why;
    auto expect = [&why](bool ok, const std::string &what) {
        if (!ok)
            why << what << "; ";
    };
    expect(r.seconds < seconds_per_case, "outlasted its time bound");
    expect(r.err.find("Sanitizer") == std::string::npos &&
               r.err.find("runtime error") == std::string::npos,
           "a sanitizer report");
    if (c.outcome == Outcome::start_fails) {
        expect(r.status == 255, "status " + std::to_string(r.status) + ", not 255");
        expect(r.out == start_failure_text, "not the library's message on stdout");
        expect(r.err.rfind("korvalembitrus: " + std::string(platform::driver_file_name) + ": ",
                           0) == 0 &&
                   std::count(r.err.begin(), r.err.end(), '\n') == 1,
               "not one line naming the driver on stderr");
        expect(r.waits.empty(), "the program went on");
        return why.str();
    }
    expect(r.status == 1, "status " + std::to_string(r.status) + ", not 1");
    expect(r.out.empty(), "wrote to stdout");
    const int stop = stop_for(f);
    if (c.outcome == Outcome::memory_failure) {
        const int failure_wait = f.kind == Kind::silhouette ? 1 : stop;
        expect(r.memory_message_at == failure_wait && r.waits.back() == failure_wait,
               "no memory failure at wait " + std::to_string(failure_wait));
        expect(r.err.empty(), "stderr: " + r.err);
        expect(std::ssize(r.pause_ink) == (f.kind == Kind::picture ? f.animal : 0),
               "the game went on after the memory failure");
        return why.str();
    }
    expect(!r.waits.empty() && r.waits.back() == stop && r.memory_message_at < 0,
           "did not reach wait " + std::to_string(stop));
    const std::string named = "korvalembitrus: cannot " +
                              std::string(c.name == "directory" ? "read" : "open") +
                              " picture file " + f.name + "\n";
    expect(r.err == (c.outcome == Outcome::named_nothing_drawn ? named : ""), "stderr: " + r.err);
    const std::int32_t w = field32(original, bmp_layout::width),
                       h = field32(original, bmp_layout::height);
    switch (c.outcome) {
    case Outcome::font_falls_back:
        expect(r.font_height == 8, "font height " + std::to_string(r.font_height) + ", not 8");
        break;
    case Outcome::font_still_valid:
        expect(r.font_height != 8, "the font fell back");
        break;
    case Outcome::named_nothing_drawn:
    case Outcome::nothing_drawn:
        expect(ink(f, r) == 0, "drew " + std::to_string(ink(f, r)) + " pixels");
        break;
    case Outcome::all_white:
        expect(drawn_pixels(f, r) == visible(f, w, h), "not every pixel in colour 15");
        break;
    case Outcome::rest_white: {
        const std::int64_t stride = bmp_layout::row_stride(w);
        const std::int64_t rows_read =
            (static_cast<std::int64_t>(damaged_size) -
             platform::read_u32(original.data() + bmp_layout::data_offset) + stride - 1) /
            stride;
        expect(drawn_pixels(f, r) >= visible(f, w, h - static_cast<std::int32_t>(rows_read)),
               "the rows past the end are not in colour 15");
        break;
    }
    case Outcome::as_untouched:
        expect(ink(f, r) == ink(f, untouched) && drawn_pixels(f, r) == drawn_pixels(f, untouched),
               "not drawn as the untouched file");
        break;
    default:
        break;
    }
    return why.str();
}

// ---- The matrix ------------------------------------------------------------

struct Tally {
    int tried = 0, skipped = 0, crashes = 0, hangs = 0, sanitizer = 0, wrong = 0;
    double slowest = 0;
};

class CorruptionMatrix : public ::testing::TestWithParam<GameFile> {};

TEST_P(CorruptionMatrix, EveryDamageEndsAsTheTableSays) {
    const GameFile file = GetParam();
    const Bytes original = read_bytes(game_directory() / file.name);
    ASSERT_GT(original.size(), bmp_layout::headers_bytes);
    Tally tally;
    Report untouched;
    for (const Case &c : cases_for(file, original)) {
        if (c.skip) {
            ++tally.skipped;
            continue;
        }
        ScratchDirectory directory;
        for (const auto &entry : fs::directory_iterator(game_directory()))
            if (entry.path().extension() == ".bmp")
                directory.copy_game_file(entry.path().filename().string());
        const fs::path target = directory.path() / file.name;
        c.damage(target);
        const std::size_t damaged_size =
            fs::is_regular_file(fs::symlink_status(target)) ? fs::file_size(target) : 0;
        const Report r = run_case(stop_for(file));
        if (c.name == "untouched")
            untouched = r;
        ++tally.tried;
        tally.slowest = std::max(tally.slowest, r.seconds);
        tally.hangs += r.seconds >= seconds_per_case;
        tally.crashes += r.status == -1 && r.seconds < seconds_per_case;
        tally.sanitizer += r.err.find("Sanitizer") != std::string::npos ||
                           r.err.find("runtime error") != std::string::npos;
        const std::string wrong = judge(file, c, r, untouched, original, damaged_size);
        tally.wrong += !wrong.empty();
        EXPECT_EQ(wrong, "") << file.name << " " << c.name << ": status " << r.status << ", stderr "
                             << r.err;
    }
    RecordProperty("cases", tally.tried);
    RecordProperty("skipped", tally.skipped);
    RecordProperty("crashes", tally.crashes);
    RecordProperty("hangs", tally.hangs);
    RecordProperty("sanitizer_reports", tally.sanitizer);
    RecordProperty("slowest_ms", static_cast<int>(tally.slowest * 1000));
    std::printf("%s: %d cases, %d skipped, %d crashes, %d hangs, %d sanitizer reports, %d wrong, "
                "slowest %.0f ms\n",
                file.name.c_str(), tally.tried, tally.skipped, tally.crashes, tally.hangs,
                tally.sanitizer, tally.wrong, tally.slowest * 1000);
}

INSTANTIATE_TEST_SUITE_P(Files, CorruptionMatrix, ::testing::ValuesIn(game_files()),
                         [](const auto &info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

} // namespace

#!/usr/bin/env bash
# Each fact in one home: for every fact below, a pattern (grep -E) and the
# tracked files allowed to hold it; any other tracked file that holds it
# fails, named by file and line. Run by test.sh beside check_includes.sh.
#
# The rule for what may hold a fact besides its home:
# - Comments: a line that is only a comment (//, /*, *, "# ", """, roff's
#   .\") may name a file or a value to explain the code; it drives nothing.
#   A line of code, a man page's text or a CMake value may not.
# - Prose: README.md and docs/*.md may name the files, the screen's size and
#   the timings in sentences, where a reader looks for them; each fact lists
#   the docs that do. No doc holds the version or the options' texts (the
#   manual pages get both from the build).
# - Golden tests: a test that checks a home against the outside world keeps
#   its own copy on purpose, since a test that reads its expectation from the
#   table it checks cannot see a wrong entry: golden_tables_test (the tables
#   row by row), graphics_test (the file names), dos_keys_test and
#   test_keys.py (the keyboard's codes), bmp_writer_test (the BMP format's
#   offsets). Every other test reads the home: C++ includes it, Python and
#   JS read build/game-tables.json.
# - A test may name an artwork file as the case it works on ("tiger.bmp"
#   given as a user's picture); the set of files it reads from the tables.
#
# Where a pattern needs the fact itself (the file names, the version, the
# options' texts), it is read from the home, so this script holds no copy.
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root" || exit 2

# The homes' values, read the way the build reads them.
art_files=$(grep -ohE '"[a-z]+\.bmp"' src/game/animal_spaces.cpp src/pictures/silhouette_files.cpp |
    tr -d '"' | sort -u)
platform_files=$(sed -nE 's/^inline constexpr const char \*[a-z_]+_file_name = "([^"]+)";$/\1/p' \
    src/platform/platform_files.h)
version=$(sed -nE 's/^project\([a-z_]+ VERSION ([0-9.]+) .*/\1/p' CMakeLists.txt)
option_texts=$(sed -nE 's/^ *\{[^,]+, *"[a-z-]+", *[^,]+, *"([^"]+)".*/\1/p' src/launch/command_line.cpp)
either() { # the lines given, as one ERE of fixed strings
    sed -e 's/[.[\*^$()+?{}|]/\\&/g' | paste -sd '|'
}
art_pattern="(^|[^a-z])($(either <<<"$art_files"))"
platform_pattern="$(either <<<"$platform_files")"
[ -n "$art_files" ] && [ -n "$platform_files" ] && [ -n "$version" ] && [ -n "$option_texts" ] || {
    echo "check_one_home: cannot read a home (the tables, platform_files.h, CMakeLists.txt, command_line.cpp)"
    exit 2
}

names=() patterns=() allowed=()
fact() { # NAME PATTERN ALLOWED-GLOB...
    names+=("$1")
    patterns+=("$2")
    shift 2
    allowed+=("$*")
}

# fact                      pattern
#     files allowed to hold it (the home first)
fact "the artwork file names" "$art_pattern" \
    src/game/animal_spaces.cpp src/pictures/silhouette_files.cpp \
    tests/golden/golden_tables_test.cpp 'tests/*' README.md docs/artwork.md docs/faithful.md \
    tools/icons/CMakeLists.txt dist/korvalembitrus.6.in # the icon's picture; two examples
fact "the platform files' names" "$platform_pattern" \
    src/platform/platform_files.h tests/platform/graphics_test.cpp \
    tools/artwork/credits.cpp tests/artwork/artwork_set_test.cpp README.md 'docs/*.md' # CREDITS' text
fact "the DOS key codes" '(^|[^0-9.])0, ?(72|75|77|80)([^0-9]|$)|keys\(.*[{[ ,](13|27)[]},]' \
    src/platform/key_codes.h src/platform/dos_keys.cpp tests/platform/dos_keys_test.cpp \
    tests/window/test_keys.py
fact "the BMP header offsets" '(u32_at|u16_at|field32|read_u32|read_u16|seek)\([^)]*, ?(10|18|22|28|30|46|54)\)|\b54 \+ 4 \*' \
    src/pictures/bmp_layout.h tests/artwork/bmp_writer_test.cpp
fact "the EGA colours" '\b0x(55|AA)(00|55|AA|FF){2}\b|\b0x(00|FF)(55|AA)(00|55|AA|FF)\b|\b0x(00|FF){2}(55|AA)\b|0x(AA|55) ?\*|\* ?0x(AA|55)\b|\{(255|170|85), (255|170|85), (255|170|85)\}|= \((255|170|85), (255|170|85), (255|170|85)\)' \
    src/platform/ega_colour.h
fact "the packing of a colour into a pixel word" '\b([a-z]+\.)?[rgb]\}? ?<< ?(8|16)\b|uint32_t\{[a-z]+\.[rgb]\} ?<<' \
    src/platform/ega_colour.h tests/window/xsession.py # pixel_value, the Python tests' one
fact "the screen's size" '\b640 ?(,|\*|x|×) ?480\b|"640"|\b(SCREEN_W|SCREEN_H)\b.*= *\b(640|480)\b|[a-z] <=? (640|480)\b|\* 640 \+' \
    src/platform/screen.h README.md 'docs/*.md' tests/README.md dist/org.korvalembitrus.korvalembitrus.metainfo.xml.in \
    'tests/web/*.js'
fact "the version" "(^|[^0-9.])$(either <<<"$version")([^0-9.]|$)" \
    CMakeLists.txt 'tools/artwork/package*.json' 'web/package*.json' # npm's own versions of what it installs
fact "the options' texts" "$(either <<<"$option_texts")" \
    src/launch/command_line.cpp tools/user_art/art_options.cpp
fact "the data package's name" 'korvalembitrus\.data' \
    src/backends/web/page_contract.h 'tests/web/*' scripts/test_web.sh README.md 'docs/*.md' # the site's files
hook_names='(waitingForKey|pausing|wakeForKey|onFrame|onWait|onText|onClear)\b'
fact "the names of the page's hooks" "(^|[^.[:alnum:]_])$hook_names|(^|[^s])\\.$hook_names" \
    src/backends/web/page_contract.h src/backends/web/web_backend.cpp 'tests/web/*.js' 'docs/*.md' # EM_JS, held by page_contract_test
fact "the timings" '\b(delay|repeat_delay_ms)\W{1,4}400\b|\b(every|repeat_every_ms)\W{1,4}60\b|[hH]old(_ms)?\W{1,4}1000\b|\bpause(_ms)?\W{1,4}1600\b' \
    src/platform/input_timing.h src/game/play_game.cpp


comment='^[[:space:]]*(//|/\*|\*|# |#$|\.\\"|""")'
set -f # the globs are matched, not expanded
status=0
for i in "${!names[@]}"; do
    while IFS= read -r hit; do
        file=${hit%%:*}
        rest=${hit#*:}
        line=${rest#*:}
        [[ $file == scripts/check_one_home.sh ]] && continue
        [[ $line =~ $comment ]] && continue
        ok=0
        for glob in ${allowed[$i]}; do
            # shellcheck disable=SC2053 # the glob is meant to match
            [[ $file == $glob ]] && ok=1 && break
        done
        if [ "$ok" -eq 0 ]; then
            read -r home _ <<<"${allowed[$i]}"
            echo "check_one_home: ${file}:${rest%%:*}: holds ${names[$i]}; read them from $home"
            status=1
        fi
    done < <(git grep -nIE -e "${patterns[$i]}" -- .)
done
exit $status

#!/usr/bin/env bash
# The include arrows between the source folders: each folder may include
# only the folders below it in this table, and only backends/sdl includes
# SDL or X11. Fails on any other include, naming it. The platform is the
# ground floor: it includes nothing of ours, and the backends implement its
# seam (platform/backend.h) from above. "backends" alone is the start-up
# services' header (backends/start_services.h), which only the real
# program's start and the backends that give them include.
root="$(cd "$(dirname "$0")/.." && pwd)"

# folder              the folders it may include
allowed=(
    "shell              game pictures platform launch backends"
    "game               pictures platform"
    "pictures           platform"
    "platform           -"
    "launch             backends platform"
    "backends           -"
    "backends/present   platform"
    "backends/headless  platform"
    "backends/web       backends backends/present platform"
    "backends/sdl       backends backends/present platform"
)

status=0
for row in "${allowed[@]}"; do
    read -r folder targets <<<"$row"
    # The folder's own files, not those of the folders within it.
    while IFS= read -r file; do
        while IFS= read -r line; do
            included=${line#*\"}
            included=${included%%\"*}
            [[ $included == */* ]] || continue # a header beside the file
            ok=0
            [[ $(dirname "$included") == "$folder" ]] && ok=1
            for target in $targets; do
                [[ $included == "$target" || $(dirname "$included") == "$target" ]] && ok=1
            done
            if [ "$ok" -eq 0 ]; then
                echo "check_includes: ${file#"$root"/} includes \"$included\", above or beside its layer"
                status=1
            fi
        done < <(grep -h '^#include "' "$file")
    done < <(find "$root/src/$folder" -maxdepth 1 \( -name '*.cpp' -o -name '*.h' \))
done

# A folder the table does not name is a new layer: it needs its row.
listed=" ${allowed[*]} "
while IFS= read -r dir; do
    folder=${dir#"$root/src/"}
    if [[ ! $listed =~ [[:space:]]$folder[[:space:]] ]]; then
        echo "check_includes: src/$folder has no row in scripts/check_includes.sh"
        status=1
    fi
done < <(find "$root/src" -mindepth 1 -type d)

# SDL and X11 only in the SDL backend; the tools take nothing of the shell
# or of the program's start.
while IFS= read -r hit; do
    echo "check_includes: $hit: SDL or X11 outside src/backends/sdl"
    status=1
done < <(cd "$root" && grep -rnE '^#include <(SDL|X11/)' src tools | grep -v '^src/backends/sdl/')
while IFS= read -r hit; do
    echo "check_includes: $hit: a tool includes the shell or the start-up services"
    status=1
done < <(cd "$root" && grep -rnE '^#include "(shell|launch)/' tools)

# The files of a library, as its add_library(...) in a CMakeLists.txt lists
# them; and those of every other library and program the file builds.
library_files() { # CMakeLists.txt library
    awk -v start="add_library($2 " 'index($0, start) == 1 { on = 1 } on { print } on && /\)/ { exit }' "$1" |
        grep -oE '[A-Za-z0-9_/]+\.(cpp|h)'
}
other_targets_files() { # CMakeLists.txt library
    awk -v skip="$2" '
        /^add_(library|executable)\(/ { on = 1; name = $0; sub(/^add_[a-z]+\(/, "", name); sub(/[ )].*/, "", name) }
        on && name != skip { print }
        on && /\)/ { on = 0 }' "$1" | grep -oE '[A-Za-z0-9_/]+\.(cpp|h)'
}
# The quoted includes of a file, one a line.
quoted_includes() {
    grep -h '^#include "' "$1" | sed 's/^#include "\([^"]*\)".*/\1/'
}

# The game's constant tables (ak_tables) include nothing but each other, and
# a tool takes of the game and its pictures nothing but those tables, unless
# its row below names the header of the code it calls.
tables=" $(library_files "$root/src/CMakeLists.txt" ak_tables | tr '\n' ' ') "
# tool folder    the headers of src/game or src/pictures it may include beside the tables
tool_extras=(
    "tools/icons     pictures/bmp_picture.h" # the icon is drawn by the game's own picture reader
)
for table in $tables; do
    while IFS= read -r included; do
        [[ $included == */* ]] || included=$(dirname "$table")/$included
        if [[ $tables != *" $included "* ]]; then
            echo "check_includes: src/$table includes \"$included\", which is not one of the tables (ak_tables)"
            status=1
        fi
    done < <(quoted_includes "$root/src/$table")
done
while IFS= read -r hit; do
    file=${hit%%:*}
    included=${hit#*\"}
    included=${included%%\"*}
    [[ $tables == *" $included "* ]] && continue
    for row in "${tool_extras[@]}"; do
        read -r folder extras <<<"$row"
        [[ $file == "$folder"/* && " $extras " == *" $included "* ]] && continue 2
    done
    echo "check_includes: $hit: a tool includes the game's code, not only its tables (ak_tables)"
    status=1
done < <(cd "$root" && grep -rnE '^#include "(game|pictures)/' tools)

# korvalembitrus-art's core, which the browser compiles too (ak_user_art_core,
# and the browser's module that links it), includes nothing of its desktop
# side (every other library and program of tools/user_art/CMakeLists.txt:
# ak_user_art, the command's main.cpp). Every source file of tools/user_art
# is on one side.
art="$root/tools/user_art"
art_module="$root/web/art_module.cpp"
stems() { sed -E 's/\.(cpp|h)$//' | sort -u | tr '\n' ' '; }
core=" $(library_files "$art/CMakeLists.txt" ak_user_art_core | stems) "
desktop=" $(other_targets_files "$art/CMakeLists.txt" ak_user_art_core | stems) "
while IFS= read -r file; do
    stem=$(basename "${file%.*}")
    if [[ $core == *" $stem "* && $desktop == *" $stem "* ]]; then
        echo "check_includes: ${file#"$root"/} is in ak_user_art_core and on the desktop side too"
        status=1
    elif [[ $core != *" $stem "* && $desktop != *" $stem "* ]]; then
        echo "check_includes: ${file#"$root"/} is built by no library or program of tools/user_art/CMakeLists.txt"
        status=1
    fi
done < <(find "$art" -maxdepth 1 \( -name '*.cpp' -o -name '*.h' \))
if [ ! -f "$art_module" ]; then
    echo "check_includes: ${art_module#"$root"/}, the browser's art module, is missing: update scripts/check_includes.sh"
    status=1
fi
core_files=()
for stem in $core; do
    for file in "$art/$stem.h" "$art/$stem.cpp"; do
        [ -f "$file" ] && core_files+=("$file")
    done
done
for file in "${core_files[@]}" "$art_module"; do
    [ -f "$file" ] || continue
    while IFS= read -r included; do
        if [[ $included != */* && $desktop == *" ${included%.*} "* ]]; then
            echo "check_includes: ${file#"$root"/} includes \"$included\", korvalembitrus-art's desktop side, from its core"
            status=1
        fi
    done < <(quoted_includes "$file")
done
exit $status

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
exit $status

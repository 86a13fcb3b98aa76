#!/usr/bin/env bash
# The files a user downloads, made by the release target into RELEASE_DIR:
# the source tarball (with the icon set's npm package file in it, so that it
# builds without a network), the Debian package, the browser folder as a zip,
# and SHA256SUMS over the three.
# usage: make_release.sh SOURCE_DIR BUILD_DIR RELEASE_DIR VERSION WEB_DIR CPACK
set -euo pipefail
source_dir=$1 build_dir=$2 release=$3 version=$4 web_dir=$5 cpack=$6
name=korvalembitrus-$version

rm -rf "$release"
mkdir -p "$release"
stage=$(mktemp -d "$build_dir/release-stage.XXXXXX")
trap 'rm -rf "$stage"' EXIT

# The source: every file of the checkout that git does not ignore, as it
# stands, dated by the last commit so that the same tree makes the same bytes.
if ! git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "make_release: the source tarball is made from a git checkout; $source_dir is none" >&2
    exit 1
fi
stamp=$(git -C "$source_dir" log -1 --format=%ct)
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard) |
    while IFS= read -r -d '' file; do
        [ -e "$source_dir/$file" ] && printf '%s\0' "$file"
    done >"$stage/files"
# The icon set as npm's own package file, the one the lock file pins; the
# build checks it again before unpacking it.
icon_package=$source_dir/tools/artwork/icon_package.cmake
read -r icon_name icon_version icon_file < <(cmake -P "$icon_package" 2>&1)
mkdir -p "$stage/packages"
npm pack "$icon_name@$icon_version" --prefer-offline --silent \
    --pack-destination "$stage/packages" >/dev/null
cmake -DAK_CHECK_FILE="$stage/packages/$icon_file" -P "$icon_package"
tar_options=(--sort=name --mtime="@$stamp" --owner=0 --group=0 --numeric-owner
             --mode=u+rw,go-w,go+rX --format=gnu)
tar -C "$source_dir" "${tar_options[@]}" --transform "s,^,$name/," --null -T "$stage/files" \
    -cf "$stage/source.tar"
tar -C "$stage" "${tar_options[@]}" --transform "s,^packages,$name/tools/artwork/packages," \
    -rf "$stage/source.tar" "packages/$icon_file"
gzip -9n <"$stage/source.tar" >"$release/$name.tar.gz"

# The Debian package, from this build's install rules.
"$cpack" --config "$build_dir/CPackConfig.cmake" -B "$stage/deb" >/dev/null
mv "$stage"/deb/*.deb "$release/"

# The browser folder, ready for any static host.
if [ ! -f "$web_dir/index.html" ]; then
    echo "make_release: no browser folder in $web_dir: build it first (-DAK_WEB=ON," \
        "or scripts/test_web.sh), or name it with -DAK_RELEASE_WEB_DIR=DIR" >&2
    exit 1
fi
mkdir -p "$stage/web"
cp -r "$web_dir" "$stage/web/korvalembitrus-web-$version"
(cd "$stage/web" && find . -exec touch -h -d "@$stamp" {} + &&
    find "korvalembitrus-web-$version" -print | LC_ALL=C sort |
    zip -qX -@ "$release/korvalembitrus-web-$version.zip")

(cd "$release" && sha256sum -- *.tar.gz *.deb *.zip >SHA256SUMS)
ls -l "$release"

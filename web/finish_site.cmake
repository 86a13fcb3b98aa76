# The last step of the site's build, run on every build: the service worker,
# whose cache is named by the version and a hash of every file of the site (a
# new build, even of the page alone, gets a new cache and the old one goes),
# and beside each file that compresses a gzipped copy, which a server sends to
# browsers that take gzip (scripts/serve_web.py, nginx's gzip_static).
#   cmake -DSITE= -DVERSION= -DAK_DATA_PACKAGE= -DTEMPLATE= -P finish_site.cmake
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(FILTER files EXCLUDE REGEX "(^service-worker\\.js|\\.gz)$")
list(SORT files)

set(listing "")
set(AK_CACHED_FILES "")
foreach(file IN LISTS files)
    file(SHA256 ${SITE}/${file} hash)
    string(APPEND listing "${hash} ${file}\n")
    string(APPEND AK_CACHED_FILES ",\n  \"${file}\"")
endforeach()
string(SHA256 site_hash "${listing}")
string(SUBSTRING ${site_hash} 0 16 site_hash)
set(AK_CACHE_NAME "korvalembitrus-${VERSION}-${site_hash}")
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)

find_program(GZIP gzip REQUIRED)
foreach(file IN LISTS files ITEMS service-worker.js)
    set(original ${SITE}/${file})
    set(packed ${original}.gz)
    if(file MATCHES "\\.png$" OR (EXISTS ${packed} AND NOT "${original}" IS_NEWER_THAN "${packed}"))
        continue()
    endif()
    # -n: no name or time in the header, so the same file packs to the same bytes.
    execute_process(COMMAND ${GZIP} -9 -n -c ${original} OUTPUT_FILE ${packed}
        COMMAND_ERROR_IS_FATAL ANY)
    file(SIZE ${original} original_size)
    file(SIZE ${packed} packed_size)
    if(NOT packed_size LESS original_size)
        file(REMOVE ${packed})
    endif()
endforeach()

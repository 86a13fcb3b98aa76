# The icon set the artwork is made from, as the lock file pins it: its name,
# version and integrity (npm's "sha512-<base64>"), and the check that a
# package file is that very file. Included by tools/artwork/CMakeLists.txt.
# Run as a script, for the release: cmake -P icon_package.cmake prints the
# package, its version and its file's name; with -DAK_CHECK_FILE=FILE it
# checks that file.
set(AK_ICON_PACKAGE "@iconify-json/fluent-emoji-flat")
set(AK_ICON_LOCK_FILE ${CMAKE_CURRENT_LIST_DIR}/package-lock.json)

# The package's version and integrity from the lock file, and the name npm
# gives its package file ("@scope/name" packs as "scope-name-VERSION.tgz").
function(ak_icon_package_pin version_var integrity_var file_var)
    file(READ ${AK_ICON_LOCK_FILE} lock)
    string(JSON version GET "${lock}" packages "node_modules/${AK_ICON_PACKAGE}" version)
    string(JSON integrity GET "${lock}" packages "node_modules/${AK_ICON_PACKAGE}" integrity)
    string(REGEX REPLACE "^@" "" flat "${AK_ICON_PACKAGE}")
    string(REPLACE "/" "-" flat "${flat}")
    set(${version_var} ${version} PARENT_SCOPE)
    set(${integrity_var} ${integrity} PARENT_SCOPE)
    set(${file_var} ${flat}-${version}.tgz PARENT_SCOPE)
endfunction()

# Base64 to lower-case hex, as file(SHA512) writes a digest.
function(ak_base64_to_hex text var)
    set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
    set(digits "0123456789abcdef")
    string(REGEX REPLACE "=+$" "" text "${text}")
    string(LENGTH "${text}" length)
    set(hex "")
    set(bits 0)
    set(value 0)
    math(EXPR last "${length} - 1")
    foreach(i RANGE ${last})
        string(SUBSTRING "${text}" ${i} 1 c)
        string(FIND "${alphabet}" "${c}" sextet)
        if(sextet LESS 0)
            message(FATAL_ERROR "'${c}' is not a base64 digit")
        endif()
        math(EXPR value "((${value} << 6) | ${sextet}) & 0xFFFF")
        math(EXPR bits "${bits} + 6")
        if(bits GREATER_EQUAL 8)
            math(EXPR bits "${bits} - 8")
            math(EXPR high "(${value} >> (${bits} + 4)) & 15")
            math(EXPR low "(${value} >> ${bits}) & 15")
            string(SUBSTRING ${digits} ${high} 1 h)
            string(SUBSTRING ${digits} ${low} 1 l)
            string(APPEND hex "${h}${l}")
        endif()
    endforeach()
    set(${var} ${hex} PARENT_SCOPE)
endfunction()

# Fails unless `file` is the package file the lock file's integrity names.
function(ak_check_icon_package file)
    ak_icon_package_pin(version integrity name)
    if(NOT integrity MATCHES "^sha512-(.+)$")
        message(FATAL_ERROR "${AK_ICON_LOCK_FILE}: no sha512 integrity for ${AK_ICON_PACKAGE}")
    endif()
    ak_base64_to_hex("${CMAKE_MATCH_1}" expected)
    file(SHA512 ${file} actual)
    if(NOT actual STREQUAL expected)
        message(FATAL_ERROR "${file} is not ${AK_ICON_PACKAGE} ${version} as "
            "${AK_ICON_LOCK_FILE} pins it (its SHA-512 differs from the lock file's integrity)")
    endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    if(DEFINED AK_CHECK_FILE)
        ak_check_icon_package(${AK_CHECK_FILE})
    else()
        ak_icon_package_pin(version integrity file)
        message("${AK_ICON_PACKAGE} ${version} ${file}")
    endif()
endif()

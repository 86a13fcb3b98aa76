# From the native build: the browser version (web/CMakeLists.txt), built with
# emscripten's toolchain in a build directory of its own, from this build's
# data files, icons and page contract (tools/page_contract), into www/.
find_file(AK_EMSCRIPTEN_TOOLCHAIN Emscripten.cmake
    PATHS /usr/share/emscripten/cmake/Modules/Platform REQUIRED)
# Emscripten's JS tools find their node modules here on Debian.
set(emscripten_env ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
# Under make, $(MAKE) hands the inner build this build's job server (its -j);
# a "cmake --build" in between would leave it one job.
if(CMAKE_GENERATOR MATCHES "Make")
    set(web_build_command ${emscripten_env} $(MAKE))
else()
    set(web_build_command ${emscripten_env} ${CMAKE_COMMAND} --build <BINARY_DIR>)
endif()
include(ExternalProject)

# The browser version as target NAME, built in DIRECTORY into DIRECTORY/www
# (or OUTPUT); more arguments go on to ExternalProject_Add.
function(ak_web_build name directory)
    cmake_parse_arguments(PARSE_ARGV 2 web "" "OUTPUT" "")
    if(NOT web_OUTPUT)
        set(web_OUTPUT ${directory}/www)
    endif()
    ExternalProject_Add(${name}
        SOURCE_DIR ${PROJECT_SOURCE_DIR}
        PREFIX ${directory}
        BINARY_DIR ${directory}/program
        CONFIGURE_COMMAND ${emscripten_env} ${CMAKE_COMMAND} -S <SOURCE_DIR> -B <BINARY_DIR>
            -G "${CMAKE_GENERATOR}"
            -DCMAKE_TOOLCHAIN_FILE=${AK_EMSCRIPTEN_TOOLCHAIN} -DCMAKE_BUILD_TYPE=Release
            -DAK_WEB_DATA_DIR=${AK_RUNTIME_DIR} -DAK_WEB_ICON_DIR=${AK_ICON_DIR}
            -DAK_WEB_OUTPUT_DIR=${web_OUTPUT} -DAK_WEB_CONTRACT_DIR=${AK_PAGE_CONTRACT_DIR}
        BUILD_COMMAND ${web_build_command}
        INSTALL_COMMAND ""
        BUILD_ALWAYS ON
        DEPENDS game_data icons page_contract_files
        ${web_UNPARSED_ARGUMENTS})
endfunction()

ak_web_build(web ${CMAKE_BINARY_DIR}/web-build OUTPUT ${CMAKE_BINARY_DIR}/www)
if(AK_TESTS)
    # The same build elsewhere, for the test that both give the same bytes.
    ak_web_build(web_elsewhere ${CMAKE_BINARY_DIR}/web-elsewhere/build EXCLUDE_FROM_ALL ON)
endif()

# Packs the game's run-time files into the browser's data package, the files
# one after another, and writes the loader that unpacks it (data_loader.js)
# with the table of their names and sizes. Only names and sizes go in, so the
# package is the same bytes wherever it is built.
#   cmake -DDATA_DIR= -DNAMES= -DPACKAGE= -DAK_DATA_PACKAGE= -DTEMPLATE= -DLOADER= -P package_data.cmake
set(paths)
set(AK_DATA_FILES "")
foreach(name IN LISTS NAMES)
    file(SIZE ${DATA_DIR}/${name} size)
    list(APPEND paths ${DATA_DIR}/${name})
    string(APPEND AK_DATA_FILES "    [\"${name}\", ${size}],\n")
endforeach()
string(REGEX REPLACE ",\n$" "" AK_DATA_FILES "${AK_DATA_FILES}")
execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${paths} OUTPUT_FILE ${PACKAGE}
    COMMAND_ERROR_IS_FATAL ANY)
configure_file(${TEMPLATE} ${LOADER} @ONLY)

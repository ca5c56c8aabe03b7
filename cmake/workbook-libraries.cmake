# The workbook libraries of tessera_core: libxlsxwriter writes .xlsx books,
# minizip and zlib read them. Each is found explicitly; a missing one stops
# the configuration.
find_path(TESSERA_XLSXWRITER_INCLUDE_DIR xlsxwriter.h REQUIRED)
find_library(TESSERA_XLSXWRITER_LIBRARY xlsxwriter REQUIRED)
find_path(TESSERA_MINIZIP_INCLUDE_DIR minizip/unzip.h REQUIRED)
find_library(TESSERA_MINIZIP_LIBRARY minizip REQUIRED)
find_package(ZLIB REQUIRED)
# zlib is no part of Windows: a program that imported its DLL would need
# zlib1.dll shipped beside it, so on Windows its static library is linked in
# (MinGW's libz.a, zlib's own build's zlibstatic).
if(WIN32)
  find_library(TESSERA_ZLIB_WINDOWS_STATIC NAMES libz.a libzlibstatic.a zlibstatic zlibstat REQUIRED)
endif()

# A program linked with -static (tessera-cli on Linux) takes the static
# libraries: minizip's and zlib's are packaged; libxlsxwriter's is built by
# scripts/static-xlsxwriter (run by scripts/install-deps), since Debian
# ships it shared only. Without it, tessera-cli is linked dynamically.
set(TESSERA_STATIC_PREFIX "${PROJECT_SOURCE_DIR}/build-deps/linux" CACHE PATH
    "Where scripts/static-xlsxwriter installs the static libxlsxwriter")
set(TESSERA_STATIC_WORKBOOK_LIBRARIES "")
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  find_library(TESSERA_XLSXWRITER_STATIC NAMES libxlsxwriter.a PATHS "${TESSERA_STATIC_PREFIX}/lib" NO_DEFAULT_PATH)
  # A plain "cmake -S . -B build" of a fresh clone builds it as ./test and
  # ./run do (scripts/install-deps), so that build's tessera-cli starts as
  # fast: linked dynamically, the loader and libxlsxwriter's libcrypto took
  # more than the whole compile.
  if(NOT TESSERA_XLSXWRITER_STATIC AND TESSERA_STATIC_PREFIX STREQUAL "${PROJECT_SOURCE_DIR}/build-deps/linux"
     AND NOT TESSERA_SANITIZE AND NOT TESSERA_FUZZ AND NOT CMAKE_CROSSCOMPILING)
    message(STATUS "Building the static libxlsxwriter for tessera-cli (scripts/static-xlsxwriter)")
    execute_process(COMMAND "${PROJECT_SOURCE_DIR}/scripts/static-xlsxwriter" RESULT_VARIABLE built)
    unset(TESSERA_XLSXWRITER_STATIC CACHE)
    find_library(TESSERA_XLSXWRITER_STATIC NAMES libxlsxwriter.a PATHS "${TESSERA_STATIC_PREFIX}/lib" NO_DEFAULT_PATH)
  endif()
  find_library(TESSERA_MINIZIP_STATIC NAMES libminizip.a)
  find_library(TESSERA_ZLIB_STATIC NAMES libz.a)
  if(TESSERA_XLSXWRITER_STATIC AND TESSERA_MINIZIP_STATIC AND TESSERA_ZLIB_STATIC)
    set(TESSERA_STATIC_WORKBOOK_LIBRARIES ${TESSERA_XLSXWRITER_STATIC} ${TESSERA_MINIZIP_STATIC} ${TESSERA_ZLIB_STATIC})
  endif()
endif()

add_library(tessera_workbook_libraries INTERFACE)
target_include_directories(tessera_workbook_libraries SYSTEM INTERFACE
  ${TESSERA_XLSXWRITER_INCLUDE_DIR} ${TESSERA_MINIZIP_INCLUDE_DIR} ${ZLIB_INCLUDE_DIRS})
# A program sets TESSERA_STATIC_LINK when it is linked with -static.
set(static_link "$<BOOL:$<TARGET_PROPERTY:TESSERA_STATIC_LINK>>")
foreach(kind XLSXWRITER MINIZIP)
  target_link_libraries(tessera_workbook_libraries INTERFACE
    "$<IF:${static_link},${TESSERA_${kind}_STATIC},${TESSERA_${kind}_LIBRARY}>")
endforeach()
if(WIN32)
  target_link_libraries(tessera_workbook_libraries INTERFACE ${TESSERA_ZLIB_WINDOWS_STATIC})
else()
  target_link_libraries(tessera_workbook_libraries INTERFACE "$<IF:${static_link},${TESSERA_ZLIB_STATIC},ZLIB::ZLIB>")
endif()
unset(static_link)

# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (POSIX threads, so
# std::thread and std::mutex work). Executables are linked statically: they
# run without the compiler's DLLs beside them, on Windows and under Wine.
# With Qt's DLLs, which take the compiler's runtime from its DLLs, everything
# must share that one runtime: -DTESSERA_MINGW_SHARED_RUNTIME=ON links it
# dynamically, and the runtime DLLs go beside the programs.
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DCMAKE_FIND_ROOT_PATH=/where/pugixml/and/googletest/are/installed
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TESSERA_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TESSERA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TESSERA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TESSERA_MINGW_TRIPLET}-windres)

# Libraries come from the MinGW sysroot and from the roots given on the
# command line; programs run during the build come from the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${TESSERA_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(NOT TESSERA_MINGW_SHARED_RUNTIME)
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TESSERA_MINGW_SHARED_RUNTIME)

# Tests run through Wine, quiet, without a display, in a prefix of their own
# inside the build folder (Wine's first start there takes a while). The DLLs
# the programs need besides the system's (Qt's, the compiler's runtime) are
# found in TESSERA_WINE_DLL_FOLDER.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(TESSERA_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
  if(TESSERA_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        ${CMAKE_COMMAND} -E env --unset=DISPLAY WINEDEBUG=-all WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix
        "WINEDLLOVERRIDES=mscoree,mshtml=")
    if(TESSERA_WINE_DLL_FOLDER)
      list(APPEND CMAKE_CROSSCOMPILING_EMULATOR "WINEPATH=Z:${TESSERA_WINE_DLL_FOLDER}")
    endif()
    list(APPEND CMAKE_CROSSCOMPILING_EMULATOR ${TESSERA_WINE})
  endif()
endif()

# The browser build's libraries, built by scripts/web-build into its sysroot, under the target
# names the desktop build gets from Debian's packages, so the engine links the same names.
find_package(box2d REQUIRED)
find_package(SDL2 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(SDL2_ttf REQUIRED)

if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  target_link_libraries(SDL2::SDL2 INTERFACE SDL2::SDL2-static)
endif()
add_library(PkgConfig::SDL2_MIXER INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2_MIXER INTERFACE SDL2_mixer::SDL2_mixer-static)
add_library(PkgConfig::SDL2_TTF INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2_TTF INTERFACE SDL2_ttf::SDL2_ttf-static)
# The desktop links Debian's compiled stb; here one source file holds the implementation.
find_path(STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb REQUIRED)
add_library(gladefall_stb STATIC ${PROJECT_SOURCE_DIR}/web/stb_implementation.c)
target_include_directories(gladefall_stb PUBLIC ${STB_INCLUDE_DIR})
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_link_libraries(PkgConfig::STB INTERFACE gladefall_stb)

# emcc leaves C++ exceptions off unless asked; the engine relies on them.
target_compile_options(gladefall_options INTERFACE -fexceptions)
target_link_options(gladefall_options INTERFACE -fexceptions)
# This library keeps the coroutine names in std::experimental; engine/core/coroutine.hpp brings
# them into std, and clang warns at every coroutine that it found them there.
target_compile_options(gladefall_options INTERFACE -Wno-deprecated-experimental-coroutine)

# The programs link the game's archive whole; wasm-ld takes the GNU flags.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE
    "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# Windows (MinGW-w64 cross build): static libraries that tools/windows-cross.sh built into its
# cache, one install prefix per library, handed over in TOVRIN_WINDOWS_DEPS.
set(TOVRIN_WINDOWS_DEPS "" CACHE STRING
    "Install prefixes of the static Windows builds of SDL2, FreeType, PCRE2, ImGui, GoogleTest")
set(TOVRIN_JSON_HEADERS "/usr/include/nlohmann" CACHE PATH
    "nlohmann/json headers (header-only, so the host's copy serves the cross build too)")

find_package(Threads REQUIRED)

# The prefixes are absolute host paths outside the MinGW sysroot: search them as they are.
set(TOVRIN_DEP_SEARCH PATHS ${TOVRIN_WINDOWS_DEPS} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)

# Only the json headers are copied: putting the host's /usr/include on the include path
# would mix Linux's system headers into a Windows build.
file(COPY "${TOVRIN_JSON_HEADERS}" DESTINATION "${CMAKE_BINARY_DIR}/third_party/include")
add_library(tovrin::json INTERFACE IMPORTED)
target_include_directories(tovrin::json INTERFACE "${CMAKE_BINARY_DIR}/third_party/include")

# Looked up afresh at every configure (a cached answer would keep a library the prefixes no
# longer name), and cleared of what older configures cached.
foreach(found TOVRIN_PCRE2_INCLUDE TOVRIN_PCRE2_LIBRARY TOVRIN_IMGUI_INCLUDE TOVRIN_IMGUI_LIBRARY)
    unset(${found} CACHE)
endforeach()
find_path(TOVRIN_PCRE2_INCLUDE pcre2.h PATH_SUFFIXES include ${TOVRIN_DEP_SEARCH} NO_CACHE REQUIRED)
find_library(TOVRIN_PCRE2_LIBRARY pcre2-8 PATH_SUFFIXES lib ${TOVRIN_DEP_SEARCH} NO_CACHE REQUIRED)
add_library(tovrin::pcre2 STATIC IMPORTED)
set_target_properties(tovrin::pcre2 PROPERTIES
    IMPORTED_LOCATION "${TOVRIN_PCRE2_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${TOVRIN_PCRE2_INCLUDE}"
    INTERFACE_COMPILE_DEFINITIONS PCRE2_STATIC)

find_package(freetype CONFIG REQUIRED ${TOVRIN_DEP_SEARCH})
add_library(tovrin::freetype INTERFACE IMPORTED)
target_link_libraries(tovrin::freetype INTERFACE freetype)

add_library(tovrin::crypto INTERFACE IMPORTED)
target_link_libraries(tovrin::crypto INTERFACE bcrypt)

# SDL_MAIN_HANDLED keeps main() a plain main(): MinGW's start-up code calls it in the GUI
# subsystem as well, and SDL on Windows needs no SDL_main of its own.
find_package(SDL2 CONFIG REQUIRED ${TOVRIN_DEP_SEARCH})
add_library(tovrin::sdl2 INTERFACE IMPORTED)
target_link_libraries(tovrin::sdl2 INTERFACE SDL2::SDL2-static)
target_compile_definitions(tovrin::sdl2 INTERFACE SDL_MAIN_HANDLED)

find_path(TOVRIN_IMGUI_INCLUDE imgui.h PATH_SUFFIXES include/imgui ${TOVRIN_DEP_SEARCH} NO_CACHE REQUIRED)
find_library(TOVRIN_IMGUI_LIBRARY imgui PATH_SUFFIXES lib ${TOVRIN_DEP_SEARCH} NO_CACHE REQUIRED)
add_library(tovrin::imgui STATIC IMPORTED)
set_target_properties(tovrin::imgui PROPERTIES
    IMPORTED_LOCATION "${TOVRIN_IMGUI_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${TOVRIN_IMGUI_INCLUDE}")
target_link_libraries(tovrin::imgui INTERFACE tovrin::sdl2 tovrin::freetype opengl32 imm32)

if(TOVRIN_BUILD_TESTS)
    find_package(GTest CONFIG REQUIRED ${TOVRIN_DEP_SEARCH})
    add_library(tovrin::gtest INTERFACE IMPORTED)
    target_link_libraries(tovrin::gtest INTERFACE GTest::gmock GTest::gtest_main Threads::Threads)
endif()

if(TOVRIN_BUILD_BENCH)
    message(FATAL_ERROR "The benchmarks are not part of the Windows cross build")
endif()

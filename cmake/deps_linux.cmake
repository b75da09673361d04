find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

find_package(nlohmann_json 3.11 REQUIRED)
add_library(tovrin::json INTERFACE IMPORTED)
target_link_libraries(tovrin::json INTERFACE nlohmann_json::nlohmann_json)

pkg_check_modules(TOVRIN_PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
add_library(tovrin::pcre2 INTERFACE IMPORTED)
target_link_libraries(tovrin::pcre2 INTERFACE PkgConfig::TOVRIN_PCRE2)

pkg_check_modules(TOVRIN_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
add_library(tovrin::freetype INTERFACE IMPORTED)
target_link_libraries(tovrin::freetype INTERFACE PkgConfig::TOVRIN_FREETYPE)

pkg_check_modules(TOVRIN_FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
add_library(tovrin::fontconfig INTERFACE IMPORTED)
target_link_libraries(tovrin::fontconfig INTERFACE PkgConfig::TOVRIN_FONTCONFIG)

# The X protocol without Xlib's process-wide error handler: the file dialog marks a dialog
# program's window as belonging to the editor's window from a thread of its own.
pkg_check_modules(TOVRIN_XCB REQUIRED IMPORTED_TARGET xcb)
add_library(tovrin::xcb INTERFACE IMPORTED)
target_link_libraries(tovrin::xcb INTERFACE PkgConfig::TOVRIN_XCB)

find_package(OpenSSL REQUIRED COMPONENTS Crypto)
add_library(tovrin::crypto INTERFACE IMPORTED)
target_link_libraries(tovrin::crypto INTERFACE OpenSSL::Crypto)

if(TOVRIN_BUILD_GUI)
    # The spell checker: enchant 2 over the installed hunspell dictionaries.
    pkg_check_modules(TOVRIN_ENCHANT REQUIRED IMPORTED_TARGET enchant-2)
    add_library(tovrin::enchant INTERFACE IMPORTED)
    target_link_libraries(tovrin::enchant INTERFACE PkgConfig::TOVRIN_ENCHANT)

    pkg_check_modules(TOVRIN_SDL2 REQUIRED IMPORTED_TARGET sdl2)
    add_library(tovrin::sdl2 INTERFACE IMPORTED)
    target_link_libraries(tovrin::sdl2 INTERFACE PkgConfig::TOVRIN_SDL2)

    # Debian's libimgui has 16-bit characters: tools/imgui-linux.sh builds the same ImGui with
    # 32-bit ones from Debian's source package, once, into its cache.
    set(TOVRIN_IMGUI_WCHAR32_PREFIX "" CACHE PATH
        "Install prefix of a Dear ImGui 1.86 built with IMGUI_USE_WCHAR32; empty: tools/imgui-linux.sh builds it")
    set(imgui_prefix "${TOVRIN_IMGUI_WCHAR32_PREFIX}")
    if(NOT imgui_prefix)
        execute_process(
            COMMAND bash "${PROJECT_SOURCE_DIR}/tools/imgui-linux.sh"
            OUTPUT_VARIABLE imgui_prefix
            OUTPUT_STRIP_TRAILING_WHITESPACE
            COMMAND_ERROR_IS_FATAL ANY)
    endif()
    find_path(TOVRIN_IMGUI_INCLUDE imgui.h PATHS "${imgui_prefix}/include/imgui" NO_DEFAULT_PATH
              NO_CACHE REQUIRED)
    find_library(TOVRIN_IMGUI_LIBRARY imgui PATHS "${imgui_prefix}/lib" NO_DEFAULT_PATH NO_CACHE
                 REQUIRED)
    find_package(OpenGL REQUIRED)
    add_library(tovrin::imgui STATIC IMPORTED)
    set_target_properties(tovrin::imgui PROPERTIES
        IMPORTED_LOCATION "${TOVRIN_IMGUI_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${TOVRIN_IMGUI_INCLUDE}")
    target_link_libraries(tovrin::imgui INTERFACE tovrin::sdl2 tovrin::freetype OpenGL::GL
                                                  ${CMAKE_DL_LIBS})
endif()

if(TOVRIN_BUILD_TESTS)
    find_package(GTest REQUIRED)
    add_library(tovrin::gtest INTERFACE IMPORTED)
    target_link_libraries(tovrin::gtest INTERFACE GTest::gmock GTest::gtest_main Threads::Threads)
endif()

if(TOVRIN_BUILD_BENCH)
    find_package(benchmark REQUIRED)
    add_library(tovrin::benchmark INTERFACE IMPORTED)
    target_link_libraries(tovrin::benchmark INTERFACE benchmark::benchmark Threads::Threads)
endif()

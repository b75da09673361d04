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
    pkg_check_modules(TOVRIN_SDL2 REQUIRED IMPORTED_TARGET sdl2)
    add_library(tovrin::sdl2 INTERFACE IMPORTED)
    target_link_libraries(tovrin::sdl2 INTERFACE PkgConfig::TOVRIN_SDL2)

    # Debian's libimgui.a holds the core and the SDL2/OpenGL3 backends; its .pc file
    # forgets FreeType.
    pkg_check_modules(TOVRIN_IMGUI REQUIRED IMPORTED_TARGET imgui)
    find_package(OpenGL REQUIRED)
    add_library(tovrin::imgui INTERFACE IMPORTED)
    target_link_libraries(tovrin::imgui INTERFACE PkgConfig::TOVRIN_IMGUI tovrin::sdl2
                                                  tovrin::freetype OpenGL::GL ${CMAKE_DL_LIBS})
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

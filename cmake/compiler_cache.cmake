# Included by the presets before the first language is enabled: the compilers run through
# ccache when it is installed, so a second build of the same sources takes its objects from
# the cache. A launcher the caller names (in the cache or the environment) wins.
find_program(TOVRIN_CCACHE ccache)
foreach(language C CXX)
    if(TOVRIN_CCACHE AND NOT DEFINED CMAKE_${language}_COMPILER_LAUNCHER
       AND NOT DEFINED ENV{CMAKE_${language}_COMPILER_LAUNCHER})
        set(CMAKE_${language}_COMPILER_LAUNCHER "${TOVRIN_CCACHE}")
    endif()
endforeach()

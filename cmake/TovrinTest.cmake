# tovrin_test(NAME SOURCES ... [DEPS ...] [LABELS ...])
# A GoogleTest binary. Natively every test case becomes its own ctest entry; when the
# binaries run through an emulator (Wine) each binary is one entry, which saves a Wine
# start per case. LABELS go on every entry, so that a suite can pick or leave out a group
# (ctest -L / -LE).
include(GoogleTest)

function(tovrin_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} tovrin::gtest)
    tovrin_warnings(${name})
    if(CMAKE_CROSSCOMPILING)
        add_test(NAME ${name} COMMAND ${name})
        if(ARG_LABELS)
            set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
        endif()
    elseif(ARG_LABELS)
        gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                             PROPERTIES LABELS "${ARG_LABELS}")
    else()
        gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
    endif()
endfunction()

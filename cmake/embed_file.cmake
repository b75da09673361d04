# cmake -DINPUT=<file> -DOUTPUT=<source> -DHEADER=<include> -DFUNCTION=<qualified name> -P embed_file.cmake
# Writes a C++ source whose FUNCTION (declared in HEADER) returns the bytes of INPUT as a
# std::span<const std::uint8_t>. The bytes are written as 0x.. lines of 16: a long array
# initializer compiles in well under a second, where one string literal would exceed MSVC's
# length limit.
foreach(argument INPUT OUTPUT HEADER FUNCTION)
    if(NOT DEFINED ${argument})
        message(FATAL_ERROR "embed_file.cmake needs -D${argument}=...")
    endif()
endforeach()

file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
if(hex_length EQUAL 0)
    message(FATAL_ERROR "${INPUT} is empty")
endif()
math(EXPR byte_count "${hex_length} / 2")

string(REPEAT "[0-9a-f]" 32 sixteen_bytes)
string(REGEX REPLACE "(${sixteen_bytes})" "\\1\n" lines "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," initializer "${lines}")
get_filename_component(input_name "${INPUT}" NAME)

file(WRITE "${OUTPUT}.partial" "// Generated from ${input_name} by embed_file.cmake; not to be edited.
#include \"${HEADER}\"

namespace {
constexpr std::uint8_t embedded_bytes[${byte_count}] = {
${initializer}};
} // namespace

std::span<const std::uint8_t> ${FUNCTION}() {
    return embedded_bytes;
}
")
file(RENAME "${OUTPUT}.partial" "${OUTPUT}")

# Writes the table of CJK radicals and strokes and their unified ideographs, one entry a code
# point, from the Unicode Character Database's EquivalentUnifiedIdeograph.txt, so that the program
# carries the table and needs no data file where it runs.
#   cmake -DSOURCE=.../EquivalentUnifiedIdeograph.txt -DOUTPUT=.../radical_ideograph_table.h -P this
file(STRINGS "${SOURCE}" lines REGEX "^[0-9A-Fa-f]")
set(entries "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^([0-9A-Fa-f]+)(\\.\\.([0-9A-Fa-f]+))? *; *([0-9A-Fa-f]+)")
    message(FATAL_ERROR "${SOURCE}: a line not read: ${line}")
  endif()
  set(last "${CMAKE_MATCH_1}")
  if(CMAKE_MATCH_3)
    set(last "${CMAKE_MATCH_3}")
  endif()
  math(EXPR first "0x${CMAKE_MATCH_1}")
  math(EXPR last "0x${last}")
  set(ideograph "${CMAKE_MATCH_4}")
  foreach(code RANGE ${first} ${last})
    math(EXPR code "${code}" OUTPUT_FORMAT HEXADECIMAL)
    string(APPEND entries "    {${code}, 0x${ideograph}},\n")
  endforeach()
endforeach()
if(entries STREQUAL "")
  message(FATAL_ERROR "${SOURCE} holds no radical")
endif()
file(WRITE "${OUTPUT}.new" "// Written by printing/radical_ideograph_table.cmake from ${SOURCE}.
#pragma once

struct RadicalIdeograph {
    char32_t radical;
    char32_t ideograph;
};

inline constexpr RadicalIdeograph radical_ideograph_table[] = {
${entries}};
")
# An unchanged table keeps its time, so that nothing is compiled again for nothing.
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")

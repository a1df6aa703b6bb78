# korvane_library(NAME SOURCES file... [FLOORS library...] [LIBRARIES library...] [MODEL] [SCREEN])
#
# One static library of a folder's code, and beside it its floor check: an
# executable that links every object of the library with nothing but the
# floors it names, so that a call up a floor, or into the screens from the
# model, fails the build. FLOORS are libraries of this house below it;
# LIBRARIES are outside ones (packages). A SCREEN library draws through
# the console's back end, which its floor check takes from the real
# terminal.
#
# MODEL marks the model's and the companion's libraries: they are
# position-independent, so that the print modules can link them in, and
# keep each function and datum in a section of its own, so that the
# companion's link keeps only what its commands reach (-Wl,--gc-sections).
function(korvane_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "MODEL;SCREEN" "" "SOURCES;FLOORS;LIBRARIES")
  add_library(${name} STATIC ${arg_SOURCES})
  target_link_libraries(${name} PUBLIC ${arg_FLOORS} ${arg_LIBRARIES})
  if(arg_MODEL)
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_compile_options(${name} PRIVATE -ffunction-sections -fdata-sections)
  endif()
  # The fuzz build has no terminal and no floor checks.
  if(KORVANE_FUZZ)
    return()
  endif()
  add_executable(floor_check_${name} ${PROJECT_SOURCE_DIR}/cmake/floor_check.cpp)
  target_link_libraries(floor_check_${name} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>")
  if(arg_SCREEN)
    target_link_libraries(floor_check_${name} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,korvane_terminal>")
  endif()
endfunction()

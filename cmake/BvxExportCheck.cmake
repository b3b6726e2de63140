# bvx_add_export_check(<name> LIBRARY <target> MACRO <macro> HEADERS <files...> [EXPECTED <files...>])
# The library exports exactly the flat functions that its headers declare with <macro> (and that
# the expected-name files list). A check of the built library: it runs in the main build only,
# not in the sanitizer build, which makes just what its JVM-free tests need.
#
# A Windows DLL's export table holds the cdecl functions and their stdcall twins, decorated as its
# bitness exports them; every twin has its cdecl function, and the expected files name what must
# be there (and, with "!", what must not). The check reads the DLL only, so it runs in both trees.
function(bvx_add_export_check name)
  cmake_parse_arguments(E "" "LIBRARY;MACRO" "HEADERS;EXPECTED" ${ARGN})
  set(expected)
  foreach(f ${E_EXPECTED})
    list(APPEND expected --expected ${f})
  endforeach()
  if(WIN32)
    list(APPEND expected --windows ${BVX_WINDOWS_BITS} --objdump ${CMAKE_OBJDUMP})
  endif()
  add_test(NAME ${name}
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/check_exports.py
            --library $<TARGET_FILE:${E_LIBRARY}> --macro ${E_MACRO} ${expected} ${E_HEADERS})
  set_tests_properties(${name} PROPERTIES LABELS library)
endfunction()

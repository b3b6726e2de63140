# Wrapper classes generated from binding files by tools/bindgen (see its docstring).
#
# bvx_bindings(<target> LIBRARY <name> API_MACRO <macro> FLAT_MACRO <macro> API_HEADER <header>
#              FILES <binding files...> [IMPORTS <library names...>] [FLAT_INCLUDES <headers...>]
#              [JAR Kalvador|Varq] [REFERENCES <interface reference files...>])
#
# Adds the generated sources to <target> and its generated headers to its include path, registers
# the library's binding files for libraries that IMPORT it, and adds the Java stubs to the jar.
# With REFERENCES, the target also depends on a check that the rows bind the interface that those
# files record (tools/bindgen/interface_check.py): a row that differs fails the build.
# Sets BVX_<LIBRARY>_FLAT_HEADER in the caller's scope to the generated C header, and the global
# property BVX_GENERATED_HEADERS_<LIBRARY> to every generated header (for the installed SDK).

set(BVX_BINDGEN ${PROJECT_SOURCE_DIR}/tools/bindgen/bindgen.py)
set(BVX_BINDINGS_PER_UNIT 24 CACHE STRING "Generated wrapper sources compiled together in one unit")

function(bvx_bindings target)
  cmake_parse_arguments(B "" "LIBRARY;API_MACRO;FLAT_MACRO;API_HEADER;JAR" "FILES;IMPORTS;FLAT_INCLUDES;REFERENCES" ${ARGN})
  set(out ${CMAKE_BINARY_DIR}/generated/${B_LIBRARY})
  set(java_out ${CMAKE_BINARY_DIR}/generated/java)

  set(files)
  foreach(f ${B_FILES})
    get_filename_component(abs ${f} ABSOLUTE)
    list(APPEND files ${abs})
  endforeach()
  set_property(GLOBAL PROPERTY BVX_BINDINGS_${B_LIBRARY} ${files})

  if(WIN32)
    set(platform windows)
  else()
    set(platform linux)
  endif()
  set(args --library ${B_LIBRARY} --flat-macro ${B_FLAT_MACRO} --api-header ${B_API_HEADER}
           --out ${out} --java-out ${java_out} --root ${PROJECT_SOURCE_DIR} --platform ${platform})
  if(B_API_MACRO)
    list(APPEND args --api-macro ${B_API_MACRO})
  endif()
  # The Windows forms: every flat function of a class also in stdcall; the driver and processing
  # libraries take Java booleans as short (the runtime's standard-class wrappers keep unsigned char).
  # The .NET assemblies read the rows in the same form (BVX_SHORT_BOOLEANS_<library>).
  if(WIN32)
    list(APPEND args --stdcall-twins)
    if(NOT B_LIBRARY STREQUAL "common")
      list(APPEND args --short-booleans)
      set_property(GLOBAL PROPERTY BVX_SHORT_BOOLEANS_${B_LIBRARY} TRUE)
    endif()
  endif()
  set(depends ${files} ${BVX_BINDGEN})
  set(imports)
  foreach(lib ${B_IMPORTS})
    get_property(imported GLOBAL PROPERTY BVX_BINDINGS_${lib})
    foreach(f ${imported})
      list(APPEND imports --import ${lib}=${f})
      list(APPEND depends ${f})
    endforeach()
  endforeach()
  list(APPEND args ${imports})
  foreach(h ${B_FLAT_INCLUDES})
    list(APPEND args --flat-include ${h})
  endforeach()

  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${BVX_BINDGEN} ${args} --list ${files}
    OUTPUT_VARIABLE generated OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_VARIABLE problems RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "bindgen: ${problems}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${depends})

  # A stamp stands for the generated files, which are the command's by-products: the Makefile
  # generator gives every further output of a command a rule of its own that starts cmake once to
  # touch it, a minute for the driver library's thousand files.
  set(stamp ${out}/generated.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    BYPRODUCTS ${generated}
    COMMAND ${Python3_EXECUTABLE} ${BVX_BINDGEN} ${args} ${files}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${depends}
    COMMENT "Generating the ${B_LIBRARY} wrapper classes"
    VERBATIM)
  # A target of its own for the generation: whatever uses the generated files from another
  # directory (the jar's Java stubs) depends on it, since only Ninja sees a custom command's
  # outputs across directories. The library waits for it too, so the generator never runs twice.
  add_custom_target(bvx_generate_${B_LIBRARY} DEPENDS ${stamp})
  add_dependencies(${target} bvx_generate_${B_LIBRARY})
  set(sources ${generated})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  set(stubs ${generated})
  list(FILTER stubs INCLUDE REGEX "\\.java$")
  set(headers ${generated})
  list(FILTER headers INCLUDE REGEX "\\.h$")
  set_property(GLOBAL PROPERTY BVX_GENERATED_HEADERS_${B_LIBRARY} ${headers})
  target_sources(${target} PRIVATE ${sources})
  # Generated sources are compiled several to a unit: each is small, and most of its cost is the
  # headers it shares with the others. Hand-written sources of the target stay units of their own.
  set(index 0)
  foreach(source ${sources})
    math(EXPR group "${index} / ${BVX_BINDINGS_PER_UNIT}")
    set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP bindings_${group})
    math(EXPR index "${index} + 1")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${out}>)
  if(stubs)
    if(NOT B_JAR)
      message(FATAL_ERROR "bvx_bindings(${target}): classes marked 'stub' need JAR")
    endif()
    bvx_jar_sources(${B_JAR} ${stubs})
    set_property(GLOBAL APPEND PROPERTY BVX_JAR_GENERATORS_${B_JAR} bvx_generate_${B_LIBRARY})
  endif()
  if(B_REFERENCES)
    bvx_interface_check(${target} ${out}/interface_checked.stamp
      ARGS --library ${B_LIBRARY} --platform ${platform} --root ${PROJECT_SOURCE_DIR} ${imports}
      FILES ${files} REFERENCES ${B_REFERENCES} DEPENDS ${depends})
  endif()
  string(TOUPPER ${B_LIBRARY} upper)
  set(BVX_${upper}_FLAT_HEADER ${out}/${B_LIBRARY}_flat.h PARENT_SCOPE)
endfunction()

# The build step that holds a library's binding rows against its interface reference files; the
# target depends on its stamp, so the target is not built while a row differs.
function(bvx_interface_check target stamp)
  cmake_parse_arguments(C "" "" "ARGS;FILES;REFERENCES;DEPENDS" ${ARGN})
  set(checker ${PROJECT_SOURCE_DIR}/tools/bindgen/interface_check.py)
  set(references)
  foreach(r ${C_REFERENCES})
    get_filename_component(abs ${r} ABSOLUTE)
    list(APPEND references --reference ${abs})
  endforeach()
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${Python3_EXECUTABLE} ${checker} ${C_ARGS} ${references} --stamp ${stamp} ${C_FILES}
    DEPENDS ${C_DEPENDS} ${C_REFERENCES} ${checker}
    COMMENT "Checking the ${target} bindings against the interface reference"
    VERBATIM)
  target_sources(${target} PRIVATE ${stamp})
endfunction()

# bvx_wrapper_library(<name> BINDINGS <binding files...> EXPECTED <export lists...>
#                     [REFERENCES <interface reference files...>]
#                     [IMPORTS <libraries whose classes the bindings name>]
#                     [FLAT_INCLUDES <C headers that the flat header includes besides common_flat.h>])
#
# A shared library lib<name>.so of wrapper classes over the bridge runtime (common), generated from
# its binding files: built with BVX_BUILDING_<NAME>, exporting with BVX_<NAME>_API and
# BVX_<NAME>_FLAT through <name>Api.h, its Java stubs in <name>.jar; a check that it exports
# exactly the flat functions that its header declares and that the export lists name; with
# REFERENCES, the check of its rows against the interface reference.
function(bvx_wrapper_library name)
  cmake_parse_arguments(W "" "" "BINDINGS;EXPECTED;REFERENCES;IMPORTS;FLAT_INCLUDES" ${ARGN})
  string(TOUPPER ${name} upper)
  add_library(${name} SHARED)
  target_compile_definitions(${name} PRIVATE BVX_BUILDING_${upper})
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}>)
  target_link_libraries(${name} PUBLIC common)
  if(CMAKE_CROSSCOMPILING)
    # Thousands of one-line members whose work is the JVM's: optimising them harder than -O1
    # costs the second builds (Windows, 32-bit Linux) minutes and buys nothing measurable.
    target_compile_options(${name} PRIVATE -O1)
  endif()
  set(bindings ${W_BINDINGS})
  list(SORT bindings)
  bvx_bindings(${name} LIBRARY ${name} API_MACRO BVX_${upper}_API FLAT_MACRO BVX_${upper}_FLAT
    API_HEADER ${name}Api.h FLAT_INCLUDES common_flat.h ${W_FLAT_INCLUDES} IMPORTS common ${W_IMPORTS} JAR ${name}
    FILES ${bindings} REFERENCES ${W_REFERENCES})
  if(WIN32)
    bvx_windows_flat_functions(${name} MACRO BVX_${upper}_FLAT HEADERS ${BVX_${upper}_FLAT_HEADER})
  endif()
  bvx_add_export_check(${name}_exports LIBRARY ${name} MACRO BVX_${upper}_FLAT
    HEADERS ${BVX_${upper}_FLAT_HEADER} EXPECTED ${W_EXPECTED})
  set(BVX_${upper}_FLAT_HEADER ${BVX_${upper}_FLAT_HEADER} PARENT_SCOPE)
endfunction()

# The JDK: JNI headers for the libraries, the JVM library for test programs, and javac for the
# Java stand-ins that the build packs into Kalvador.jar and Varq.jar under ${BVX_HOME_DIR}.

find_package(Java 17 REQUIRED COMPONENTS Development)

if(DEFINED ENV{JAVA_HOME} AND EXISTS "$ENV{JAVA_HOME}/include/jni.h")
  set(BVX_JAVA_HOME "$ENV{JAVA_HOME}")
else()
  file(REAL_PATH "${Java_JAVAC_EXECUTABLE}" _javac)
  get_filename_component(_bin "${_javac}" DIRECTORY)
  get_filename_component(BVX_JAVA_HOME "${_bin}" DIRECTORY)
endif()
set(JAVA_HOME "${BVX_JAVA_HOME}")
find_package(JNI REQUIRED)
list(REMOVE_DUPLICATES JNI_INCLUDE_DIRS)
message(STATUS "JDK for the bridge and its tests: ${BVX_JAVA_HOME}")

set(BVX_HOME_DIR ${CMAKE_BINARY_DIR}/bvx_home)
file(MAKE_DIRECTORY ${BVX_HOME_DIR})

# Header-only access to jni.h: the libraries must not name the JVM library among their needs.
add_library(bvx_jni_headers INTERFACE)
target_include_directories(bvx_jni_headers INTERFACE ${JNI_INCLUDE_DIRS})

# Programs that host the JVM (tests, examples, the application) load its library at start-up:
# the bridge finds the invocation functions in the process, so the library is needed even where
# the program names none of its symbols.
add_library(bvx_jvm INTERFACE)
target_link_libraries(bvx_jvm INTERFACE -Wl,--push-state,--no-as-needed ${JAVA_JVM_LIBRARY} -Wl,--pop-state)

# bvx_jar_sources(<jar> <files...>): add Java stand-in sources to Kalvador.jar or Varq.jar.
function(bvx_jar_sources jar)
  set_property(GLOBAL APPEND PROPERTY BVX_JAR_SOURCES_${jar} ${ARGN})
endfunction()

# Called once at the end of the top-level list file, when every directory has added its sources.
# Varq.jar is compiled against Kalvador.jar, which carries the shared stand-in support (the
# reference counter and the recorder of generated stand-ins); at run time the class path holds both.
function(bvx_build_jars)
  set(classpath_args)
  set(classpath_depends)
  foreach(jar Kalvador Varq)
    get_property(sources GLOBAL PROPERTY BVX_JAR_SOURCES_${jar})
    set(classes ${CMAKE_BINARY_DIR}/java/${jar}/classes)
    set(output ${BVX_HOME_DIR}/${jar}.jar)
    set(list_file ${CMAKE_BINARY_DIR}/java/${jar}/sources.txt)
    list(JOIN sources "\n" source_lines)
    file(GENERATE OUTPUT ${list_file} CONTENT "${source_lines}\n")
    if(sources)
      # A stand-in that uses a deprecated API fails the build instead of adding a note to every
      # build's output; one that must declare such a method says so (@SuppressWarnings).
      set(compile_cmd ${Java_JAVAC_EXECUTABLE} --release 17 -Xlint:deprecation -Werror -encoding UTF-8
                      ${classpath_args} -d ${classes} @${list_file})
    else()
      set(compile_cmd ${CMAKE_COMMAND} -E echo "no stand-in sources for ${jar}")
    endif()
    add_custom_command(
      OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E rm -rf ${classes}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${classes}
      COMMAND ${compile_cmd}
      COMMAND ${Java_JAR_EXECUTABLE} cf ${output} -C ${classes} .
      DEPENDS ${sources} ${list_file} ${classpath_depends}
      COMMENT "Building the Java stand-in ${jar}.jar"
      VERBATIM)
    add_custom_target(bvx_jar_${jar} ALL DEPENDS ${output})
    get_property(generators GLOBAL PROPERTY BVX_JAR_GENERATORS_${jar})
    if(generators)
      add_dependencies(bvx_jar_${jar} ${generators})
    endif()
    # The jar it compiles against is built by its own target first: a Makefile build would
    # otherwise run that jar's command in both targets, at the same time.
    if(classpath_depends)
      add_dependencies(bvx_jar_${jar} bvx_jar_Kalvador)
    endif()
    set(classpath_args -cp ${output})
    set(classpath_depends ${output})
  endforeach()
  add_custom_target(bvx_jars DEPENDS bvx_jar_Kalvador bvx_jar_Varq)
endfunction()

# bvx_home_library(<target>): places a JNI library that a Java stand-in loads by name
# (System.loadLibrary) into ${BVX_HOME_DIR}, the first folder of the bridge's java.library.path.
# JVM tests that load it depend on the target bvx_home_<target>.
function(bvx_home_library target)
  set(placed ${BVX_HOME_DIR}/${CMAKE_SHARED_LIBRARY_PREFIX}${target}${CMAKE_SHARED_LIBRARY_SUFFIX})
  add_custom_command(
    OUTPUT ${placed}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${target}> ${placed}
    DEPENDS ${target}
    COMMENT "Placing lib${target} beside the Java stand-ins"
    VERBATIM)
  add_custom_target(bvx_home_${target} ALL DEPENDS ${placed})
endfunction()

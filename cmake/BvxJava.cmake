# The JDK: JNI headers for the libraries, the JVM library for test programs, and javac for the
# Java stand-ins that the build packs into Kalvador.jar and Varq.jar under ${BVX_HOME_DIR}.

find_package(Java 17 REQUIRED COMPONENTS Development)
file(REAL_PATH "${Java_JAVAC_EXECUTABLE}" _javac)
get_filename_component(_bin "${_javac}" DIRECTORY)
get_filename_component(BVX_JDK "${_bin}" DIRECTORY)

# The Java runtime that the programs host and the tests run on: BVX_JAVA_HOME when given (the
# 32-bit build names Debian's i386 runtime), else JAVA_HOME, else javac's JDK.
if(NOT BVX_JAVA_HOME)
  if(DEFINED ENV{JAVA_HOME} AND EXISTS "$ENV{JAVA_HOME}/include/jni.h")
    set(BVX_JAVA_HOME "$ENV{JAVA_HOME}")
  else()
    set(BVX_JAVA_HOME "${BVX_JDK}")
  endif()
endif()
set(JAVA_HOME "${BVX_JAVA_HOME}")
# A runtime without headers (Debian's i386 one) compiles against javac's JDK: a Linux JDK's JNI
# headers serve both x86 widths. Its JVM library is named rather than searched for, as a cross
# build searches the target's library folders only.
if(NOT EXISTS "${BVX_JAVA_HOME}/include/jni.h")
  set(JAVA_INCLUDE_PATH "${BVX_JDK}/include" CACHE PATH "jni.h")
  set(JAVA_INCLUDE_PATH2 "${BVX_JDK}/include/linux" CACHE PATH "jni_md.h")
  set(JAVA_AWT_INCLUDE_PATH "${BVX_JDK}/include" CACHE PATH "jawt.h")
  set(JAVA_JVM_LIBRARY "${BVX_JAVA_HOME}/lib/server/libjvm.so" CACHE FILEPATH "The JVM library")
  find_package(JNI REQUIRED COMPONENTS JVM)
else()
  find_package(JNI REQUIRED)
endif()
list(REMOVE_DUPLICATES JNI_INCLUDE_DIRS)
message(STATUS "Java runtime for the bridge and its tests: ${BVX_JAVA_HOME}")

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
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  # Debian's i386 JVM library leaves a symbol of its own undefined (_SafeFetch32_impl), which the
  # JVM never looks for through the dynamic linker.
  target_link_options(bvx_jvm INTERFACE -Wl,--allow-shlib-undefined)
endif()

# bvx_jar_sources(<jar> <files...>): add Java stand-in sources to Kalvador.jar or Varq.jar.
function(bvx_jar_sources jar)
  set_property(GLOBAL APPEND PROPERTY BVX_JAR_SOURCES_${jar} ${ARGN})
endfunction()

# The stand-in archives of another build tree of the same sources, taken instead of compiling them
# again: the archives are the same for every architecture (the 32-bit build takes the main build's).
set(BVX_STANDIN_JARS "" CACHE PATH "A folder whose Kalvador.jar and Varq.jar this build takes")

# Called once at the end of the top-level list file, when every directory has added its sources.
# Varq.jar is compiled against Kalvador.jar, which carries the shared stand-in support (the
# reference counter and the recorder of generated stand-ins); at run time the class path holds both.
function(bvx_build_jars)
  if(BVX_STANDIN_JARS)
    foreach(jar Kalvador Varq)
      add_custom_command(
        OUTPUT ${BVX_HOME_DIR}/${jar}.jar
        COMMAND ${CMAKE_COMMAND} -E copy ${BVX_STANDIN_JARS}/${jar}.jar ${BVX_HOME_DIR}/${jar}.jar
        DEPENDS ${BVX_STANDIN_JARS}/${jar}.jar
        COMMENT "Taking the Java stand-in ${jar}.jar from ${BVX_STANDIN_JARS}"
        VERBATIM)
      add_custom_target(bvx_jar_${jar} ALL DEPENDS ${BVX_HOME_DIR}/${jar}.jar)
    endforeach()
    add_custom_target(bvx_jars DEPENDS bvx_jar_Kalvador bvx_jar_Varq)
    return()
  endif()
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

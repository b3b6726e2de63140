# The pkg-config files of the installed SDK: bvx-common, bvx-kalvador, bvx-varq and bvx-jvm.
# Included by BvxInstall.cmake, whose install folders they name.
#
# They find the prefix from where they lie (${pcfiledir}), by the path between the install folders
# as configured: lib/x86_64-linux-gnu/pkgconfig is three folders below the prefix, lib/pkgconfig
# two. The headers are in ${includedir}/bvx. Absolute install folders are written as they are.
bvx_install_path(pc_to_prefix ${BVX_INSTALL_PKGCONFIGDIR} ${CMAKE_INSTALL_PREFIX})
foreach(folder LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${folder}}")
    set(PC_${folder} "${CMAKE_INSTALL_${folder}}")
  else()
    set(PC_${folder} "\${prefix}/${CMAKE_INSTALL_${folder}}")
  endif()
endforeach()
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  set(PC_PREFIX "\${pcfiledir}/${pc_to_prefix}")
endif()

# bvx_pkg_config(<name> <description> REQUIRES <modules> CFLAGS <flags> LIBS <flags>)
function(bvx_pkg_config name description)
  cmake_parse_arguments(PC "" "" "REQUIRES;CFLAGS;LIBS" ${ARGN})
  set(PC_NAME ${name})
  set(PC_DESCRIPTION ${description})
  foreach(field REQUIRES CFLAGS LIBS)
    list(JOIN PC_${field} " " PC_${field})
  endforeach()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/bvx.pc.in ${CMAKE_BINARY_DIR}/package/${name}.pc @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/package/${name}.pc DESTINATION ${BVX_INSTALL_PKGCONFIGDIR}
          COMPONENT development)
endfunction()

list(TRANSFORM JNI_INCLUDE_DIRS PREPEND "-I" OUTPUT_VARIABLE jni_cflags)
bvx_pkg_config(bvx-common "Bvx bridge runtime: hosts or joins the JVM, strings, arrays, standard Java classes"
  CFLAGS [[-I${includedir}]] ${jni_cflags} LIBS [[-L${libdir}]] -lcommon)
bvx_pkg_config(bvx-kalvador "Bvx driver API over the Kalvador spectrometer driver"
  REQUIRES bvx-common LIBS [[-L${libdir}]] -lKalvador)
bvx_pkg_config(bvx-varq "Bvx processing API over the Varq spectral-processing library"
  REQUIRES bvx-common LIBS [[-L${libdir}]] -lVarq)
# A program that hosts the JVM itself loads the JVM library at start-up: the bridge finds the
# invocation functions in the process.
bvx_pkg_config(bvx-jvm "The JVM library that a program hosting the JVM links (${BVX_JAVA_HOME})"
  LIBS -Wl,--push-state,--no-as-needed ${JAVA_JVM_LIBRARY} -Wl,--pop-state -Wl,-rpath,${BVX_JVM_LIBRARY_DIR})

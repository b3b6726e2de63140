# The pkg-config files of the installed SDK: bvx-common, bvx-kalvador, bvx-varq and bvx-jvm.
# Included by BvxInstall.cmake, whose install folders they name.
#
# Each file comes in two forms, and the prefix given when installing chooses:
#   - for /usr, the folders as they are (/usr/include, /usr/lib/x86_64-linux-gnu), which pkg-config
#     knows for the system's and leaves off compilers' command lines: -I/usr/include ahead of the
#     compiler's own folders breaks the C++ library's #include_next;
#   - for any other prefix, folders found from where the file lies (${pcfiledir}), by the path
#     between the install folders as configured (lib/x86_64-linux-gnu/pkgconfig is three folders
#     below the prefix, lib/pkgconfig two), so that such a tree can be moved or staged. pkg-config
#     takes such paths as they are written, so this form would never name the system's folders.
# The headers are in ${includedir}/bvx. Absolute install folders are written as they are.
bvx_install_path(pc_to_prefix ${BVX_INSTALL_PKGCONFIGDIR} ${CMAKE_INSTALL_PREFIX})
foreach(folder LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${folder}}")
    set(PC_${folder} "${CMAKE_INSTALL_${folder}}")
  else()
    set(PC_${folder} "\${prefix}/${CMAKE_INSTALL_${folder}}")
  endif()
endforeach()
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(pc_prefix_system "${CMAKE_INSTALL_PREFIX}")
  set(pc_prefix_relocatable "${CMAKE_INSTALL_PREFIX}")
else()
  set(pc_prefix_system "/usr")
  set(pc_prefix_relocatable "\${pcfiledir}/${pc_to_prefix}")
endif()
if(IS_ABSOLUTE "${BVX_INSTALL_PKGCONFIGDIR}")
  set(pc_destination "${BVX_INSTALL_PKGCONFIGDIR}")
else()
  set(pc_destination "\${CMAKE_INSTALL_PREFIX}/${BVX_INSTALL_PKGCONFIGDIR}")
endif()

# bvx_pkg_config(<name> <description> REQUIRES <modules> CFLAGS <flags> LIBS <flags>)
function(bvx_pkg_config name description)
  cmake_parse_arguments(PC "" "" "REQUIRES;CFLAGS;LIBS" ${ARGN})
  set(PC_NAME ${name})
  set(PC_DESCRIPTION ${description})
  foreach(field REQUIRES CFLAGS LIBS)
    list(JOIN PC_${field} " " PC_${field})
  endforeach()
  foreach(form system relocatable)
    set(PC_PREFIX ${pc_prefix_${form}})
    configure_file(${PROJECT_SOURCE_DIR}/cmake/bvx.pc.in ${CMAKE_BINARY_DIR}/package/pkgconfig-${form}/${name}.pc @ONLY)
  endforeach()
  install(CODE "
    if(CMAKE_INSTALL_PREFIX MATCHES \"^/usr/*$\")
      set(bvx_pc_form system)
    else()
      set(bvx_pc_form relocatable)
    endif()
    file(INSTALL \"${CMAKE_BINARY_DIR}/package/pkgconfig-\${bvx_pc_form}/${name}.pc\" DESTINATION \"${pc_destination}\")"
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

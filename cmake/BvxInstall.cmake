# The installed SDK (`cmake --install <build> --prefix <P>`):
#
#   lib/                  libcommon.so, libKalvador.so, libVarq.so, libQuorrel.so, libFennock.so,
#                         NETKalvador.dll and NETVarq.dll (mono finds the libraries beside them)
#   lib/cmake/Bvx/        the CMake package: find_package(Bvx COMPONENTS common Kalvador Varq)
#   lib/pkgconfig/        bvx-common.pc, bvx-kalvador.pc, bvx-varq.pc and bvx-jvm.pc
#   include/bvx/          the C++ and flat C headers, hand-written and generated, in one folder
#   lib/sorvanta/         the application with its data files beside it (bin/sorvanta links to it)
#   share/bvx/examples/   the examples' sources, with a CMake project and a Makefile of their own
#   share/bvx/java-standins/  the build's stand-in Kalvador.jar and Varq.jar (not the real
#                         archives) and links to the serial and USB libraries: a BVX_HOME for
#                         trying the SDK against simulated spectrometers
#
# Included once at the end of the top-level list file, when every target exists. The SDK is the
# Linux build's: the Windows builds deliver their libraries as they are built.
if(WIN32)
  return()
endif()

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(BVX_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/bvx)
set(BVX_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Bvx)
set(BVX_INSTALL_APPDIR ${CMAKE_INSTALL_LIBDIR}/sorvanta)
set(BVX_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/bvx)

# Libraries find each other through $ORIGIN; the program finds them one folder up and keeps the
# JVM's folder (outside the build tree) from its link path.
set_target_properties(common Kalvador Varq Quorrel Fennock PROPERTIES INSTALL_RPATH "$ORIGIN")
set_target_properties(sorvanta PROPERTIES INSTALL_RPATH "$ORIGIN/.." INSTALL_RPATH_USE_LINK_PATH ON)
install(TARGETS common Kalvador Varq Quorrel Fennock LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
foreach(assembly NETKalvador NETVarq)
  if(TARGET ${assembly})
    install(FILES ${CMAKE_BINARY_DIR}/lib/${assembly}.dll DESTINATION ${CMAKE_INSTALL_LIBDIR})
  endif()
endforeach()

# Headers: the public ones of each library's source folder (not its test support) and the
# generated classes and flat functions. They include each other by bare name, so they share one
# folder.
file(GLOB_RECURSE bvx_public_headers CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/bridge/*.h ${PROJECT_SOURCE_DIR}/driver/*.h ${PROJECT_SOURCE_DIR}/processing/*.h)
list(FILTER bvx_public_headers EXCLUDE REGEX "/testing/|ForTests\\.h$|TestSupport\\.h$")
install(FILES ${bvx_public_headers} DESTINATION ${BVX_INSTALL_INCLUDEDIR})
foreach(library common Kalvador Varq)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/generated/${library}/ DESTINATION ${BVX_INSTALL_INCLUDEDIR}
          FILES_MATCHING PATTERN "*.h")
endforeach()

# The application reads its data files from its own folder, so both live in a folder of their own.
install(TARGETS sorvanta RUNTIME DESTINATION ${BVX_INSTALL_APPDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/Language DESTINATION ${BVX_INSTALL_APPDIR})
install(FILES ${CMAKE_BINARY_DIR}/bin/reference_line.txt ${CMAKE_BINARY_DIR}/bin/OEMSPLASH.bmp
        DESTINATION ${BVX_INSTALL_APPDIR})

# bvx_install_link(<link> <target>): a symbolic link under the prefix, made when installing.
function(bvx_install_link link target)
  install(CODE "
    get_filename_component(folder \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${link}\" DIRECTORY)
    file(MAKE_DIRECTORY \"\${folder}\")
    file(CREATE_LINK \"${target}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${link}\" SYMBOLIC)")
endfunction()
bvx_install_link(${CMAKE_INSTALL_BINDIR}/sorvanta ../${BVX_INSTALL_APPDIR}/sorvanta)

install(FILES ${PROJECT_SOURCE_DIR}/examples/acquire.cpp ${PROJECT_SOURCE_DIR}/examples/acquire.c
              ${PROJECT_SOURCE_DIR}/examples/acquire.cs
              ${PROJECT_SOURCE_DIR}/examples/sdk/CMakeLists.txt ${PROJECT_SOURCE_DIR}/examples/sdk/Makefile
        DESTINATION ${BVX_INSTALL_DATADIR}/examples)
install(FILES ${BVX_HOME_DIR}/Kalvador.jar ${BVX_HOME_DIR}/Varq.jar DESTINATION ${BVX_INSTALL_DATADIR}/java-standins)
# The Java serial and USB layers load their native libraries from BVX_HOME (the first folder of
# java.library.path): links to the installed ones make the stand-ins' folder a whole BVX_HOME.
foreach(library Quorrel Fennock)
  bvx_install_link(${BVX_INSTALL_DATADIR}/java-standins/lib${library}.so ../../../${CMAKE_INSTALL_LIBDIR}/lib${library}.so)
endforeach()

# The CMake package and the pkg-config files. Both name the JDK that the SDK was built with: its
# JNI headers (the headers include jni.h) and the JVM library that a program hosting the JVM links.
get_filename_component(BVX_JVM_LIBRARY_DIR ${JAVA_JVM_LIBRARY} DIRECTORY)
set(BVX_JNI_INCLUDE_DIRS ${JNI_INCLUDE_DIRS})
list(REMOVE_DUPLICATES BVX_JNI_INCLUDE_DIRS)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/BvxConfig.cmake.in
  ${CMAKE_BINARY_DIR}/package/BvxConfig.cmake INSTALL_DESTINATION ${BVX_INSTALL_CMAKEDIR}
  PATH_VARS CMAKE_INSTALL_LIBDIR)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/BvxConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/BvxConfig.cmake ${CMAKE_BINARY_DIR}/package/BvxConfigVersion.cmake
        DESTINATION ${BVX_INSTALL_CMAKEDIR})

# bvx_pkg_config(<name> <description> REQUIRES <modules> CFLAGS <flags> LIBS <flags>)
function(bvx_pkg_config name description)
  cmake_parse_arguments(PC "" "" "REQUIRES;CFLAGS;LIBS" ${ARGN})
  set(PC_NAME ${name})
  set(PC_DESCRIPTION ${description})
  foreach(field REQUIRES CFLAGS LIBS)
    list(JOIN PC_${field} " " PC_${field})
  endforeach()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/bvx.pc.in ${CMAKE_BINARY_DIR}/package/${name}.pc @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/package/${name}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()

list(TRANSFORM BVX_JNI_INCLUDE_DIRS PREPEND "-I" OUTPUT_VARIABLE jni_cflags)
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

# The installed SDK (`cmake --install <build> --prefix <P>`), in three components that a packager
# installs apart (`--component <name>`):
#
#   runtime       lib/: libcommon.so.1, libKalvador.so.1, libVarq.so.1, libQuorrel.so,
#                 libFennock.so, NETKalvador.dll and NETVarq.dll (mono finds the libraries beside
#                 them, through the assemblies' .dll.config)
#   development   lib/: the links libcommon.so, libKalvador.so and libVarq.so that linkers look for
#                 include/bvx/      the C++ and flat C headers that callers use, hand-written and
#                                   generated, included as <bvx/Wrapper.h>
#                 lib/cmake/Bvx/    the CMake package: find_package(Bvx COMPONENTS ...)
#                 lib/pkgconfig/    bvx-common.pc, bvx-kalvador.pc, bvx-varq.pc and bvx-jvm.pc
#                 share/bvx/examples/   the examples' sources, with a CMake project and a Makefile
#                 share/bvx/java-standins/  the build's stand-in Kalvador.jar and Varq.jar (not the
#                                   real archives) and links to the serial and USB libraries: a
#                                   BVX_HOME for trying the SDK against simulated spectrometers
#   application   lib/sorvanta/     the application with its data files beside it
#                 bin/sorvanta      a link to it
#
# lib/ is the platform's library folder (GNUInstallDirs): lib/x86_64-linux-gnu on Debian for the
# prefix /usr. The package finds the SDK relative to where it lies, so an installed tree can be
# moved or staged (DESTDIR); so do the pkg-config files but those for /usr (BvxPkgConfig.cmake).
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
set(BVX_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
set(BVX_INSTALL_APPDIR ${CMAKE_INSTALL_LIBDIR}/sorvanta)
set(BVX_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/bvx)

# bvx_install_path(<var> <from folder> <to folder>): the path from one install folder to another,
# as a link or a relocatable file names it. Install folders are relative to the prefix unless the
# configuration gave them as absolute paths.
function(bvx_install_path var from to)
  foreach(folder from to)
    if(NOT IS_ABSOLUTE "${${folder}}")
      set(${folder} "${CMAKE_INSTALL_PREFIX}/${${folder}}")
    endif()
  endforeach()
  file(RELATIVE_PATH path "${from}" "${to}")
  string(REGEX REPLACE "/$" "" path "${path}")
  set(${var} "${path}" PARENT_SCOPE)
endfunction()

# bvx_install_link(<link> <target> <component>): a symbolic link to an installed file (both named
# as install folders are), made when installing. It names its target relative to itself.
function(bvx_install_link link target component)
  get_filename_component(folder ${link} DIRECTORY)
  bvx_install_path(relative_target ${folder} ${target})
  if(NOT IS_ABSOLUTE ${link})
    set(link "\${CMAKE_INSTALL_PREFIX}/${link}")
  endif()
  install(CODE "
    get_filename_component(folder \"\$ENV{DESTDIR}${link}\" DIRECTORY)
    file(MAKE_DIRECTORY \"\${folder}\")
    file(CREATE_LINK \"${relative_target}\" \"\$ENV{DESTDIR}${link}\" SYMBOLIC)"
    COMPONENT ${component})
endfunction()

# ---- runtime -----------------------------------------------------------------------------------

# The wrapper libraries carry an ABI version: a program records libKalvador.so.1, and the
# unversioned link is for linkers only. The JNI libraries are loaded by that name through
# System.loadLibrary, so they stay unversioned.
set(BVX_SOVERSION 1)
set_target_properties(common Kalvador Varq PROPERTIES SOVERSION ${BVX_SOVERSION})

# Libraries find each other through $ORIGIN; the program finds them one folder up and keeps the
# JVM's folder (outside the build tree) from its link path.
set_target_properties(common Kalvador Varq Quorrel Fennock PROPERTIES INSTALL_RPATH "$ORIGIN")
set_target_properties(sorvanta PROPERTIES INSTALL_RPATH "$ORIGIN/.." INSTALL_RPATH_USE_LINK_PATH ON)
install(TARGETS common Kalvador Varq EXPORT BvxTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT development
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS Quorrel Fennock LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime)

# The assemblies call the libraries by their plain names ([DllImport("Kalvador")]); mono maps
# those to the versioned files, which the runtime alone installs.
foreach(assembly NETKalvador NETVarq)
  if(TARGET ${assembly})
    set(config ${CMAKE_BINARY_DIR}/package/${assembly}.dll.config)
    file(WRITE ${config} "<configuration>\n")
    foreach(library common Kalvador Varq)
      file(APPEND ${config} "  <dllmap dll=\"${library}\" target=\"lib${library}.so.${BVX_SOVERSION}\"/>\n")
    endforeach()
    file(APPEND ${config} "</configuration>\n")
    install(FILES ${CMAKE_BINARY_DIR}/lib/${assembly}.dll ${config}
            DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime)
  endif()
endforeach()

# ---- development -------------------------------------------------------------------------------

# The headers, included as <bvx/Wrapper.h> (BvxPublicHeaders.cmake says which are public).
install(FILES ${BVX_PUBLIC_HEADERS} DESTINATION ${BVX_INSTALL_INCLUDEDIR} COMPONENT development)

install(FILES ${PROJECT_SOURCE_DIR}/examples/acquire.cpp ${PROJECT_SOURCE_DIR}/examples/acquire.c
              ${PROJECT_SOURCE_DIR}/examples/acquire.cs
              ${PROJECT_SOURCE_DIR}/examples/sdk/CMakeLists.txt ${PROJECT_SOURCE_DIR}/examples/sdk/Makefile
        DESTINATION ${BVX_INSTALL_DATADIR}/examples COMPONENT development)
install(FILES ${BVX_HOME_DIR}/Kalvador.jar ${BVX_HOME_DIR}/Varq.jar
        DESTINATION ${BVX_INSTALL_DATADIR}/java-standins COMPONENT development)
# The Java serial and USB layers load their native libraries from BVX_HOME (the first folder of
# java.library.path): links to the installed ones make the stand-ins' folder a whole BVX_HOME.
foreach(library Quorrel Fennock)
  bvx_install_link(${BVX_INSTALL_DATADIR}/java-standins/lib${library}.so
                   ${CMAKE_INSTALL_LIBDIR}/lib${library}.so development)
endforeach()

# The CMake package: the exported library targets, Bvx::cxx, the C++ standard of the C++ headers
# for a program that uses them, and Bvx::jvm, the JVM library that a program hosting the JVM
# links. Bvx::jvm carries the JVM's folder as run-time path, as bvx-jvm.pc does: that folder is
# on no loader path, and a program built outside this build tree has no build RPATH that names it.
get_filename_component(BVX_JVM_LIBRARY_DIR ${JAVA_JVM_LIBRARY} DIRECTORY)
set_target_properties(bvx_jvm PROPERTIES EXPORT_NAME jvm)
target_link_options(bvx_jvm INTERFACE "$<INSTALL_INTERFACE:LINKER:-rpath,${BVX_JVM_LIBRARY_DIR}>")
set_target_properties(bvx_cxx PROPERTIES EXPORT_NAME cxx)
install(TARGETS bvx_jvm bvx_cxx EXPORT BvxTargets)
install(EXPORT BvxTargets NAMESPACE Bvx:: DESTINATION ${BVX_INSTALL_CMAKEDIR} COMPONENT development)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/BvxConfig.cmake.in
  ${CMAKE_BINARY_DIR}/package/BvxConfig.cmake INSTALL_DESTINATION ${BVX_INSTALL_CMAKEDIR}
  PATH_VARS BVX_INSTALL_DATADIR)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/BvxConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/BvxConfig.cmake ${CMAKE_BINARY_DIR}/package/BvxConfigVersion.cmake
        DESTINATION ${BVX_INSTALL_CMAKEDIR} COMPONENT development)

# The pkg-config files, which name the same JDK.
include(BvxPkgConfig)

# ---- application -------------------------------------------------------------------------------

# The application reads its data files from its own folder, so both live in a folder of their own.
install(TARGETS sorvanta RUNTIME DESTINATION ${BVX_INSTALL_APPDIR} COMPONENT application)
install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/Language DESTINATION ${BVX_INSTALL_APPDIR} COMPONENT application)
install(FILES ${CMAKE_BINARY_DIR}/bin/reference_line.txt ${CMAKE_BINARY_DIR}/bin/OEMSPLASH.bmp
        DESTINATION ${BVX_INSTALL_APPDIR} COMPONENT application)
bvx_install_link(${CMAKE_INSTALL_BINDIR}/sorvanta ${BVX_INSTALL_APPDIR}/sorvanta application)

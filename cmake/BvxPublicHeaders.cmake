# The libraries' public headers, as callers include them: <bvx/Wrapper.h>, <bvx/Kalvador_flat.h>.
#
# Sets BVX_PUBLIC_HEADERS: the public headers of each library's source folder and the generated
# classes and flat functions. They include each other by bare name from the one folder that they
# share (include/bvx/ of an installed SDK), so a caller's include path names only the folder above
# it, and names like Vector.h or Version.h stay out of the caller's way. Left out: test support
# (and the class lists of the whole-class tests), the Windows build's own headers, the JVM
# start-up's internals and the gate of calls into the VM, which libcommon does not export, and the
# machinery that the libraries' own sources make their members and flat functions with (the call
# helper, the class bindings, the flat-function support, the modified UTF-8 conversions), which
# no public header includes.
#
# The build tree reaches the same headers as <bvx/...> through a folder of links to them on the
# include path of everything that uses libcommon (the examples include them so).
file(GLOB_RECURSE BVX_PUBLIC_HEADERS CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/bridge/*.h ${PROJECT_SOURCE_DIR}/driver/*.h ${PROJECT_SOURCE_DIR}/processing/*.h)
list(FILTER BVX_PUBLIC_HEADERS EXCLUDE REGEX
  "/testing/|/windows/|ForTests\\.h$|TestSupport\\.h$|/(Feature|Accessory)Classes\\.h$|/(JvmStartup|VmGate)\\.h$")
list(FILTER BVX_PUBLIC_HEADERS EXCLUDE REGEX
  "/(Call|ClassBinding|FlatWrappers|FlatObjectArrays|FlatSupport|ModifiedUtf8)\\.h$")
foreach(library common Kalvador Varq)
  get_property(generated GLOBAL PROPERTY BVX_GENERATED_HEADERS_${library})
  list(FILTER generated EXCLUDE REGEX "_class_lists\\.h$")
  list(APPEND BVX_PUBLIC_HEADERS ${generated})
endforeach()

# Two headers of one name would take each other's place in the one folder.
set(bvx_header_links ${CMAKE_BINARY_DIR}/include/bvx)
file(REMOVE_RECURSE ${bvx_header_links})
file(MAKE_DIRECTORY ${bvx_header_links})
foreach(header ${BVX_PUBLIC_HEADERS})
  get_filename_component(name ${header} NAME)
  if(IS_SYMLINK ${bvx_header_links}/${name})
    file(READ_SYMLINK ${bvx_header_links}/${name} other)
    message(FATAL_ERROR "Two public headers are named ${name}: ${other} and ${header}")
  endif()
  file(CREATE_LINK ${header} ${bvx_header_links}/${name} SYMBOLIC)
endforeach()
target_include_directories(common PUBLIC $<BUILD_INTERFACE:${CMAKE_BINARY_DIR}/include>)

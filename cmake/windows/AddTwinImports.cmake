# cmake -DDLLTOOL=... -DAR=... -DIMPORTS=<dlltool definitions> -DLIBRARY=<import library>
#       -P AddTwinImports.cmake
# Adds to a 32-bit DLL's import library, as the linker wrote it, the stdcall twins under their
# plain names: dlltool makes their import members from the definitions
# ("Class_member_stdcall@N == _Class_member_stdcall@N"), and ar adds them to the library.
set(twins ${LIBRARY}.twins)
execute_process(COMMAND ${DLLTOOL} --input-def ${IMPORTS} --output-lib ${twins} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "dlltool could not make the twins' import members from ${IMPORTS}")
endif()
file(WRITE ${twins}.mri "OPEN ${LIBRARY}\nADDLIB ${twins}\nSAVE\nEND\n")
execute_process(COMMAND ${AR} -M INPUT_FILE ${twins}.mri RESULT_VARIABLE failed)
file(REMOVE ${twins} ${twins}.mri)
if(failed)
  message(FATAL_ERROR "ar could not add the twins' import members to ${LIBRARY}")
endif()

# Makes the Windows packages from a fresh install of the build: the portable zip (the program's
# folder as it is) and the per-user installer (NSIS). Run by the target windows_packages with
# BUILD_DIR, STAGE, ZIP, INSTALLER, NSIS_SCRIPT, MAKENSIS, ICON and VERSION.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE} --strip
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

get_filename_component(stage_parent ${STAGE} DIRECTORY)
get_filename_component(folder ${STAGE} NAME)
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip ${folder}
  WORKING_DIRECTORY ${stage_parent} COMMAND_ERROR_IS_FATAL ANY)

# The installer installs the files listed here and its uninstaller removes exactly those, the
# folders they made and nothing else, so a folder the player chose keeps whatever else is in it.
file(GLOB_RECURSE files RELATIVE ${STAGE} ${STAGE}/*)
list(SORT files)
set(install_lines)
set(uninstall_lines)
set(folders)
foreach(file IN LISTS files)
  get_filename_component(folder_of_file ${file} DIRECTORY)
  string(REPLACE "/" "\\" windows_file "${file}")
  string(REPLACE "/" "\\" windows_folder "${folder_of_file}")
  if(folder_of_file)
    list(APPEND folders ${folder_of_file})
    string(APPEND install_lines "SetOutPath \"$INSTDIR\\${windows_folder}\"\n")
  else()
    string(APPEND install_lines "SetOutPath \"$INSTDIR\"\n")
  endif()
  string(APPEND install_lines "File \"${STAGE}/${file}\"\n")
  string(APPEND uninstall_lines "Delete \"$INSTDIR\\${windows_file}\"\n")
endforeach()
# Deeper folders first, so that each is empty when it is removed.
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder_path IN LISTS folders)
  string(REPLACE "/" "\\" windows_folder "${folder_path}")
  string(APPEND uninstall_lines "RMDir \"$INSTDIR\\${windows_folder}\"\n")
endforeach()
set(lists_dir ${stage_parent}/nsis)
file(MAKE_DIRECTORY ${lists_dir})
file(WRITE ${lists_dir}/install_files.nsh "${install_lines}")
file(WRITE ${lists_dir}/uninstall_files.nsh "${uninstall_lines}")

if(NOT MAKENSIS)
  message(FATAL_ERROR "makensis (Debian package nsis) is needed for the installer")
endif()
file(REMOVE ${INSTALLER})
execute_process(COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8
    -DVERSION=${VERSION} -DOUTFILE=${INSTALLER} -DFILE_LISTS=${lists_dir}
    -DICON=${ICON} ${NSIS_SCRIPT}
  COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Windows packages: ${ZIP}, ${INSTALLER}")

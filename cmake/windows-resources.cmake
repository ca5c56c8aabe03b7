# The Windows resources of an executable: the icon, the application manifest
# (packaging/windows/tessera.manifest.in) and the version its file properties
# show, all in one .rc file made for the target.
#
#   tessera_windows_resources(TARGET "File description")
set(TESSERA_COMPANY "www.vkconv.example" CACHE STRING "The maker named in the programs' file properties")
set(TESSERA_COPYRIGHT "Copyright (C) www.vkconv.example" CACHE STRING "The copyright notice of the file properties")

function(tessera_windows_resources target description)
  set(TESSERA_FILE_DESCRIPTION "${description}")
  set(TESSERA_INTERNAL_NAME "${target}")
  set(TESSERA_FILE_NAME "${target}.exe")
  set(TESSERA_ASSEMBLY_NAME "Tessera.${target}")
  # 1.001 is 1.1.0.0 to the system, which compares versions as four numbers.
  string(REPLACE "." ";" parts "${PROJECT_VERSION}")
  list(APPEND parts 0 0 0 0)
  list(SUBLIST parts 0 4 parts)
  set(numbers)
  foreach(part IN LISTS parts)
    string(REGEX REPLACE "^0+([0-9])" "\\1" number "${part}")
    list(APPEND numbers ${number})
  endforeach()
  list(JOIN numbers "," TESSERA_VERSION_COMMAS)
  list(JOIN numbers "." TESSERA_FILE_VERSION)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}-resources)
  set(TESSERA_ICON "${PROJECT_SOURCE_DIR}/packaging/tessera.ico")
  set(TESSERA_MANIFEST "${folder}/${target}.manifest")
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/tessera.manifest.in ${TESSERA_MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/version.rc.in ${folder}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${folder}/${target}.rc)
  set_source_files_properties(${folder}/${target}.rc PROPERTIES OBJECT_DEPENDS
                              "${TESSERA_ICON};${TESSERA_MANIFEST}")
endfunction()

# Compiles each configuration with the host's tessera-cli and with the
# cross-built one (through the emulator) and compares the bank files byte for
# byte. Lists come with "|" between their items.
#   cmake -DHOST_CLI=... -DTARGET_CLI=... -DEMULATOR=a|b -DCONFIGURATIONS=dir|dir -DWORK=dir -P same_banks.cmake
string(REPLACE "|" ";" emulator "${EMULATOR}")
string(REPLACE "|" ";" configurations "${CONFIGURATIONS}")

file(REMOVE_RECURSE "${WORK}")
# A configuration without any file: every block from its defaults.
file(MAKE_DIRECTORY "${WORK}/source/empty")
list(APPEND configurations "${WORK}/source/empty")

set(compared 0)
foreach(configuration IN LISTS configurations)
  get_filename_component(name "${configuration}" NAME)
  foreach(side host target)
    file(MAKE_DIRECTORY "${WORK}/${side}")
    file(COPY "${configuration}" DESTINATION "${WORK}/${side}")
  endforeach()
  execute_process(COMMAND "${HOST_CLI}" compile "${WORK}/host/${name}"
                  RESULT_VARIABLE host_code OUTPUT_VARIABLE host_out ERROR_VARIABLE host_err)
  execute_process(COMMAND ${emulator} "${TARGET_CLI}" compile "${WORK}/target/${name}"
                  RESULT_VARIABLE target_code OUTPUT_VARIABLE target_out ERROR_VARIABLE target_err)
  if(NOT host_code STREQUAL target_code)
    message(FATAL_ERROR "${name}: the host's tessera-cli ended with ${host_code}, the other with ${target_code}\n"
                        "host: ${host_out}${host_err}\nother: ${target_out}${target_err}")
  endif()
  foreach(bank bank1.bin bank2.bin)
    set(host_bank "${WORK}/host/${name}/bin/${bank}")
    set(target_bank "${WORK}/target/${name}/bin/${bank}")
    if(NOT EXISTS "${host_bank}" OR NOT EXISTS "${target_bank}")
      message(FATAL_ERROR "${name}: ${bank} was not written by both\nhost: ${host_out}${host_err}\n"
                          "other: ${target_out}${target_err}")
    endif()
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${host_bank}" "${target_bank}"
                    RESULT_VARIABLE different)
    if(different)
      message(FATAL_ERROR "${name}: ${bank} differs between the two builds")
    endif()
    file(SIZE "${host_bank}" size)
    message(STATUS "${name}/${bank}: ${size} bytes, the same from both")
    math(EXPR compared "${compared} + 1")
  endforeach()
endforeach()
message(STATUS "${compared} bank files the same byte for byte")

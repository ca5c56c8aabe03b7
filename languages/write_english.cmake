# Writes English.lng from the built-in texts: cmake -DCLI=tessera-cli -DOUTPUT=file -P write_english.cmake
# A cross-built tessera-cli runs through EMULATOR (Wine for the Windows build).
execute_process(COMMAND ${EMULATOR} ${CLI} texts OUTPUT_FILE ${OUTPUT}.part RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE ${OUTPUT}.part)
  message(FATAL_ERROR "tessera-cli texts failed: ${result}")
endif()
file(RENAME ${OUTPUT}.part ${OUTPUT})

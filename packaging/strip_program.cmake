# Run by CPack on the installed files before it packs them: strips the
# program and drops the compiler's notes, as dh_strip does.
set(program "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_QUORVEL_PROGRAM}")
execute_process(
    COMMAND "${CPACK_QUORVEL_STRIP}" --remove-section=.comment --remove-section=.note "${program}"
    COMMAND_ERROR_IS_FATAL ANY)

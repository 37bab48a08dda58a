# Run by CPack after staging the Debian package: Debian keeps the binaries of games in
# /usr/games, while an ordinary install keeps the program in bin/.
set(staged "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(program "${staged}/${CPACK_MINASERIA_BINDIR}/minaseria")
if(EXISTS "${program}")
  file(MAKE_DIRECTORY "${staged}/games")
  file(RENAME "${program}" "${staged}/games/minaseria")
  file(GLOB left_in_bindir "${staged}/${CPACK_MINASERIA_BINDIR}/*")
  if(NOT left_in_bindir)
    file(REMOVE_RECURSE "${staged}/${CPACK_MINASERIA_BINDIR}")
  endif()
endif()

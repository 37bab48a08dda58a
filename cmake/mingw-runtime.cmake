# MINASERIA_MINGW_RUNTIME: the MinGW runtime libraries that the program, its tests and Qt load
# (C++ library, GCC support, POSIX threads), found where the cross compiler keeps them.
set(MINASERIA_MINGW_RUNTIME)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "The MinGW runtime library ${dll} was not found")
  endif()
  file(REAL_PATH ${path} path)
  list(APPEND MINASERIA_MINGW_RUNTIME ${path})
endforeach()

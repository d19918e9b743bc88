# Writes the linker's dynamic list for the program: every symbol the printing
# module leaves undefined. Linked with it, the program exports those of them it
# defines itself (the few of its functions the module calls back) and nothing
# else, where exporting everything made a large symbol table that every library
# loaded at start searched first.
# usage: cmake -DNM=<nm> -DMODULE=<module file> -DOUT=<list file> -P printing_imports.cmake
execute_process(COMMAND ${NM} -D --undefined-only ${MODULE} OUTPUT_VARIABLE undefined RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} could not list the symbols ${MODULE} needs")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${undefined}")
set(list "{\n")
foreach(line ${lines})
  # "  U name@version" or "  w name": the name without its version.
  if(line MATCHES "^ *[UwvV] +([^@ ]+)")
    string(APPEND list "  \"${CMAKE_MATCH_1}\";\n")
  endif()
endforeach()
string(APPEND list "};\n")
# Written only when it changed, so an unchanged module does not relink the program.
file(CONFIGURE OUTPUT ${OUT} CONTENT "${list}" @ONLY)

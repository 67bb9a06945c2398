# cmake -DCLI=<scrivora-cli> -DDIR=<folder> -P WriteCompletion.cmake
# Writes the bash and zsh completion scripts the program prints for its table.
file(MAKE_DIRECTORY ${DIR})
foreach(shell_file "bash;scrivora-cli" "zsh;_scrivora-cli")
  list(GET shell_file 0 shell)
  list(GET shell_file 1 name)
  execute_process(COMMAND ${CLI} --completion ${shell} OUTPUT_FILE ${DIR}/${name}
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${CLI} --completion ${shell} failed: ${rc}")
  endif()
endforeach()

# Runs the headless game with --root at a folder that lacks its files and checks that it stops at
# once with exit 1 and one line naming the missing file: first the deployment file, then, with that
# in place, the local servers' seed.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(expect_stop missing)
  execute_process(COMMAND ${GAME} --root ${WORK} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 10)
  if(NOT result EQUAL 1)
    message(FATAL_ERROR "the game exited with ${result} without ${missing}\n${out}\n${err}")
  endif()
  set(line "game: cannot read ${WORK}/${missing}: No such file or directory\n")
  if(NOT err STREQUAL line)
    message(FATAL_ERROR "the game did not stop with the one line\n${line}but said\n${err}")
  endif()
endfunction()

expect_stop(config/deploy.json)
file(COPY "${SOURCE}/config/deploy.json" DESTINATION "${WORK}/config")
expect_stop(content/devserver/accounts.json)

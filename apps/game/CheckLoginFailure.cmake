# Runs the headless game on a seed whose account backend answers 500 to every login and checks
# that the play stops within its login limit with exit 1 and the reason, instead of waiting.
set(seed "${WORK}/content")
file(REMOVE_RECURSE "${seed}")
# The whole of content/: the game reads its designer data before it logs in.
file(COPY "${SOURCE}/content/" DESTINATION "${seed}")
file(READ "${seed}/devserver/accounts.json" accounts)
string(JSON accounts SET "${accounts}" create_account status 500)
string(JSON accounts SET "${accounts}" authenticate status 500)
file(WRITE "${seed}/devserver/accounts.json" "${accounts}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env ORVANE_CONTENT_DIR=${seed} ${GAME}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 100)
if(NOT result EQUAL 1)
  message(FATAL_ERROR "the game exited with ${result} against a failing account backend\n${out}\n${err}")
endif()
if(NOT err MATCHES "game: stopped: the account backend answered 500 to every login\n")
  message(FATAL_ERROR "the game did not say why it failed\n${err}")
endif()

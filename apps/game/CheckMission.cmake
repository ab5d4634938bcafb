# Runs the headless game on one named mission (`MISSION`) and checks that it exits with 0 after
# the road's states and a victory summary naming `TITLE`: of a campaign mission, after the return
# to the main menu and with the balances there, or, with -DKIND=arena, of an arena battle.
execute_process(COMMAND ${GAME} --mission ${MISSION} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 100)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the game exited with ${result} on --mission ${MISSION}\n${out}\n${err}")
endif()
set(what "mission")
set(back "state: MainMenu\n")
if(KIND STREQUAL "arena")
  set(what "arena battle")
  set(back "")
endif()
if(NOT out MATCHES "state: Game\nmission: won\n${back}summary: ${what} ${TITLE} won in [0-9]+ s, ([0-9]+) kills, rewards: ")
  message(FATAL_ERROR "no victory summary of ${TITLE} in the game's output\n${out}")
endif()
# A won arena battle has knocked out the opponent's squad.
if(KIND STREQUAL "arena" AND CMAKE_MATCH_1 LESS 1)
  message(FATAL_ERROR "the won arena battle shows ${CMAKE_MATCH_1} kills")
endif()

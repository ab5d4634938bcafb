# Runs the headless game once and checks that it exits with 0 after printing the road's states,
# the mission's end, the main menu it returns to and the closing summary of a won first story
# mission: at least one kill, the mission's own victory rewards, and the balances after the return
# (the seed's 30 energy less the mission's 5, its 500 gold plus the 150 won, its 20 gems). With -DPLAYED=<file> it checks that captured output instead
# of running the game (so the check itself can be shown to refuse a bad play).
if(DEFINED PLAYED)
  file(READ "${PLAYED}" out)
else()
  execute_process(COMMAND ${GAME} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 100)
  message("${out}")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the game exited with ${result}\n${err}")
  endif()
endif()
set(road "state: TermsOfService\nstate: Splash\nstate: Loading\nstate: MainMenu\nstate: Loading\nstate: Game\nmission: won\nstate: MainMenu\n")
string(FIND "${out}" "${road}" at)
if(NOT at EQUAL 0)
  message(FATAL_ERROR "the game's output does not start with the road's states, the mission's end and the return:\n${road}")
endif()
if(NOT out MATCHES "summary: mission \"First Contact\" \\(Outbreak\\) won in [0-9]+ s, ([0-9]+) kills, rewards: 150 gold, 40 xp, balances: 25 energy, 650 gold, 20 gems\n")
  message(FATAL_ERROR "no victory summary with the mission's rewards (150 gold, 40 xp) and the balances after the return (25 energy, 650 gold, 20 gems) in the game's output")
endif()
# A mission won without a kill was not fought: its waves never reached the squad's fire.
if(CMAKE_MATCH_1 LESS 1)
  message(FATAL_ERROR "the won mission shows ${CMAKE_MATCH_1} kills")
endif()

# Runs the headless game on a seed whose game server does not serve `ROUTE` (the mission report
# unless told otherwise) and checks that the play fails with the reason instead of passing for a
# reported mission: for the report, that it was not served; for any other route of the road, its
# name.
if(NOT DEFINED ROUTE)
  set(ROUTE metagame.campaign.completeMission)
endif()
if(ROUTE STREQUAL "metagame.campaign.completeMission")
  set(reason "the local game server does not serve the mission report")
else()
  set(reason "the local game server does not serve ${ROUTE}")
endif()
set(seed "${WORK}/content")
file(REMOVE_RECURSE "${seed}")
file(COPY "${SOURCE}/content/" DESTINATION "${seed}")
file(READ "${seed}/devserver/game_server.json" routes)
string(JSON routes REMOVE "${routes}" routes ${ROUTE})
file(WRITE "${seed}/devserver/game_server.json" "${routes}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env ORVANE_CONTENT_DIR=${seed} ${GAME}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 100)
if(NOT result EQUAL 1)
  message(FATAL_ERROR "the game exited with ${result} on an unserved ${ROUTE}\n${out}\n${err}")
endif()
if(NOT err MATCHES "game: stopped: ${reason}\n")
  message(FATAL_ERROR "the game did not say why it failed\n${err}")
endif()

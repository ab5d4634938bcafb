# Runs the headless game on a copy of content/ with one broken designer file and checks that it
# stops before play with exit code 1 and the line that names the file, the field and the reason.
set(seed "${WORK}/content")
file(REMOVE_RECURSE "${seed}")
file(COPY "${SOURCE}/content/" DESTINATION "${seed}")
file(WRITE "${seed}/Configs/EnergyConfig.json" "{\"CampaignEnergyCap\": 4294967296}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env ORVANE_CONTENT_DIR=${seed} ${GAME}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 100)
if(NOT result EQUAL 1)
  message(FATAL_ERROR "the game exited with ${result} on broken content\n${out}\n${err}")
endif()
if(NOT err STREQUAL "content/Configs/EnergyConfig.json: CampaignEnergyCap: 4294967296 is out of range\n")
  message(FATAL_ERROR "the game did not name the broken field\n${err}")
endif()
if(NOT out STREQUAL "")
  message(FATAL_ERROR "the game played from broken content\n${out}")
endif()

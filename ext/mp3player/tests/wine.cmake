# Under Wine (included by cmake/WindowsTests.cmake): playback through libmp3.dll into the test
# sound server, and the export table. The sink is made with the native build's
# simaudio-endpoints (tools/windows/build.sh passes it).
add_test(NAME win_mp3player_playback
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/wine_player_test.sh "${DESKPANEL_HOST_SIMAUDIO_ENDPOINTS}"
                 $<TARGET_FILE:mp3player_wine_test> $<TARGET_FILE:mp3player>)
# It checks the tone's pitch and length as the sink heard it: run beside the stage's other
# Wine programs, the starved player leaves gaps in the tone.
set_tests_properties(win_mp3player_playback PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
add_test(NAME win_mp3player_exports
         COMMAND ${PROJECT_SOURCE_DIR}/ext/mp3encoder/tests/check_exports.sh $<TARGET_FILE:mp3player>
                 Load Cleanup Play Pause Stop WaitForCompletion SetVolume GetVolume GetDuration
                 GetCurrentPosition SetPositions)

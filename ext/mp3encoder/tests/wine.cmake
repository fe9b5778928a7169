# Under Wine (included by cmake/WindowsTests.cmake): the encoder table against mp3.dll, and
# its export table.
add_test(NAME win_mp3encoder_tests COMMAND timeout 600 ${WINE_PROGRAM} $<TARGET_FILE:mp3encoder_tests>)
add_test(NAME win_mp3encoder_exports
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/check_exports.sh $<TARGET_FILE:mp3encoder>
                 MPGE_initializeWork MPGE_endCoder MPGE_detectConfigure MPGE_processFrame
                 MPGE_closeCoder MPGE_setConfigure MPGE_getConfigure)
set_tests_properties(win_mp3encoder_tests PROPERTIES TIMEOUT 900)

# The meeting recorded end to end on a real sound server runs as a program
# of its own, holding the server while it plays and records.
file(GLOB _recording_live_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/live/*.cpp")
add_executable(test_recording_live ${_recording_live_sources}
  "${CMAKE_CURRENT_SOURCE_DIR}/Velmora_AI_Viveravir/Recording/Transcription/SpeechAudio.cpp")
target_include_directories(test_recording_live PRIVATE
  "${CMAKE_CURRENT_SOURCE_DIR}/${dir}" "${CMAKE_CURRENT_SOURCE_DIR}/Velmora_AI_Viveravir/Recording/Transcription")
target_link_libraries(test_recording_live PRIVATE velmora_testing velmora_test_speech velmora_recording PkgConfig::PULSE)
target_compile_definitions(test_recording_live PRIVATE VELMORA_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}/${dir}/live")
add_test(NAME recording_live COMMAND test_recording_live)
set_tests_properties(recording_live PROPERTIES
  # Real-time audio: alone, so other tests cannot starve the capture threads.
  ENVIRONMENT "${VELMORA_TEST_ENVIRONMENT}" RESOURCE_LOCK pulseaudio RUN_SERIAL TRUE TIMEOUT 300)

# The meeting test of the main program speaks with flite and scores with the speech helpers.
target_sources(${TEST_TARGET} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/Velmora_AI_Viveravir/Recording/Transcription/SpeechAudio.cpp")
target_include_directories(${TEST_TARGET} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/Velmora_AI_Viveravir/Recording/Transcription")
target_link_libraries(${TEST_TARGET} PRIVATE velmora_test_speech)

# The engines run over the scripted recogniser and speech probability.
target_link_libraries(${TEST_TARGET} PRIVATE velmora_test_support)
# flite speech for the tests that need a voice.
target_link_libraries(${TEST_TARGET} PRIVATE velmora_test_speech)
# The self-check's clip as the build spoke it.
if(VELMORA_FLITE)
  target_compile_definitions(${TEST_TARGET} PRIVATE VELMORA_SPEECH_CHECK_CLIP_DIR="${CMAKE_BINARY_DIR}/bin")
  add_dependencies(${TEST_TARGET} velmora_speech_check)
endif()

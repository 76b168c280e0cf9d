# flite speech for the tests that need a voice.
target_link_libraries(${TEST_TARGET} PRIVATE velmora_test_speech)

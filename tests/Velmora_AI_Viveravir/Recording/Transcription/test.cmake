# The engines run over the scripted recogniser and speech probability.
target_link_libraries(${TEST_TARGET} PRIVATE velmora_test_support)

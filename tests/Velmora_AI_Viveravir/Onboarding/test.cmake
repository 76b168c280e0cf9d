target_link_libraries(${TEST_TARGET} PRIVATE velmora_test_support)

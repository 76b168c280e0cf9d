# The view fakes the quick-access card is driven over.
target_link_libraries(${TEST_TARGET} PRIVATE velmora_mocks)

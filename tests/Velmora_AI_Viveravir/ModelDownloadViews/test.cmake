target_link_libraries(${TEST_TARGET} PRIVATE Qt6::Test)

# The scripted recording session lives in the mocks library.
target_link_libraries(${TEST_TARGET} PRIVATE Qt6::Test velmora_mocks)

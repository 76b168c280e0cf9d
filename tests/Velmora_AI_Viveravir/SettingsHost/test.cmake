# The calendar store's fakes (clock, path monitor, provider).
target_include_directories(${TEST_TARGET} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/Velmora_AI_Viveravir/CalendarCore")

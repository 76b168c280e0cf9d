target_link_libraries(${TEST_TARGET} PRIVATE PkgConfig::SQLITE3 velmora_qml_modules)
# The manual animation clock steps the animation timer in fixed frames.
target_link_libraries(${TEST_TARGET} PRIVATE Qt6::CorePrivate)

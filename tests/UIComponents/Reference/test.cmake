# The reference views' QML tests run in a program of their own, which lays
# the kit's table over the application's before its first engine; the design
# layer's toast test runs there once more, over the kit.
add_executable(test_qml_reference "${CMAKE_CURRENT_LIST_DIR}/qml/ReferenceQmlTestMain.cpp")
set_target_properties(test_qml_reference PROPERTIES AUTOMOC ON)
target_link_libraries(test_qml_reference PRIVATE
  Qt6::QuickTest Qt6::Quick Qt6::Qml
  velmora_reference velmora_referenceplugin velmora_mocks velmora_mocksplugin velmora_qml_modules)
target_compile_definitions(test_qml_reference PRIVATE
  QUICK_TEST_SOURCE_DIR="${CMAKE_CURRENT_LIST_DIR}/qml"
  VELMORA_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")
add_test(NAME qml_reference COMMAND test_qml_reference -input "${CMAKE_CURRENT_LIST_DIR}/qml")
add_test(NAME qml_reference_toast COMMAND test_qml_reference -input "${CMAKE_SOURCE_DIR}/tests/qml/tst_design_toast.qml")
# Every reference view's test runs in this one program, the galleries
# included, which takes several minutes on a busy machine (more since the
# sanitizer build compiles the QML as it loads it).
set_tests_properties(qml_reference qml_reference_toast PROPERTIES ENVIRONMENT "${VELMORA_TEST_ENVIRONMENT}" TIMEOUT 1800)
add_dependencies(${TEST_TARGET} test_qml_reference)

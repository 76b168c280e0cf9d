# The reference views' QML tests run in a program of their own, which lays
# the kit's table over the application's before its first engine; the design
# layer's toast test runs there once more, over the kit.
# The mock environment the test files share is the singleton ReferenceTest
# (QML module VelmoraReferenceTest), declared so that the lint knows it.
add_library(velmora_reference_qml_test_support STATIC
  "${CMAKE_CURRENT_LIST_DIR}/qml/support/ReferenceTestEnvironment.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/qml/support/ReferenceTestEnvironment.h")
target_include_directories(velmora_reference_qml_test_support PRIVATE "${CMAKE_CURRENT_LIST_DIR}/qml/support")
target_link_libraries(velmora_reference_qml_test_support PUBLIC velmora_reference)
qt_add_qml_module(velmora_reference_qml_test_support URI VelmoraReferenceTest VERSION 1.0 RESOURCE_PREFIX /
  OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/qml/VelmoraReferenceTest" CLASS_NAME VelmoraReferenceTestPlugin
  DEPENDENCIES QtQuick Velmora.Reference.States)
add_executable(test_qml_reference "${CMAKE_CURRENT_LIST_DIR}/qml/ReferenceQmlTestMain.cpp")
set_target_properties(test_qml_reference PROPERTIES AUTOMOC ON)
target_link_libraries(test_qml_reference PRIVATE
  Qt6::QuickTest Qt6::Quick Qt6::Qml
  velmora_reference velmora_reference_qml_test_support velmora_reference_qml_test_supportplugin
  velmora_qml_test_paths velmora_qml_test_pathsplugin)
target_compile_definitions(test_qml_reference PRIVATE
  QUICK_TEST_SOURCE_DIR="${CMAKE_CURRENT_LIST_DIR}/qml")
add_test(NAME qml_reference COMMAND test_qml_reference -input "${CMAKE_CURRENT_LIST_DIR}/qml")
add_test(NAME qml_reference_toast COMMAND test_qml_reference -input "${CMAKE_SOURCE_DIR}/tests/qml/tst_design_toast.qml")
# Every reference view's test runs in this one program, the galleries
# included, which takes several minutes on a busy machine (more since the
# sanitizer build compiles the QML as it loads it).
set_tests_properties(qml_reference qml_reference_toast PROPERTIES ENVIRONMENT "${VELMORA_TEST_ENVIRONMENT}" TIMEOUT 1800)
# Without timings of its own (a fresh clone) CTest starts the tests with the
# highest cost first: the longest programs start at once, not last and alone.
set_tests_properties(qml_reference PROPERTIES COST 500)
add_dependencies(${TEST_TARGET} test_qml_reference)

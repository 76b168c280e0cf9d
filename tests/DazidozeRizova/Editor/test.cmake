# The view tests load the editor's QML module.
target_link_libraries(${TEST_TARGET} PRIVATE dazidozerizova_editorplugin)

# The component's QML tests (Qt Quick Test, offscreen), with screenshots.
add_executable(test_DazidozeRizova_Editor_qml "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/qml/EditorQmlTestMain.cpp")
target_link_libraries(test_DazidozeRizova_Editor_qml PRIVATE Qt6::QuickTest Qt6::Quick Qt6::Qml
  dazidozerizova_editor dazidozerizova_editorplugin velmora_qml_test_paths velmora_qml_test_pathsplugin)
set_target_properties(test_DazidozeRizova_Editor_qml PROPERTIES AUTOMOC ON)
add_test(NAME DazidozeRizova_Editor_qml
  COMMAND test_DazidozeRizova_Editor_qml -input "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/qml")
set_tests_properties(DazidozeRizova_Editor_qml PROPERTIES ENVIRONMENT "${VELMORA_TEST_ENVIRONMENT}" TIMEOUT 300)

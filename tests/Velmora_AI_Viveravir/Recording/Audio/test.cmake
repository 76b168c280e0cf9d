# The capture paths run over the scripted audio backend.
target_link_libraries(${TEST_TARGET} PRIVATE velmora_test_support)

# The tests on a real sound server run as one program, one test at a time:
# they play into and record from the same server's devices.
file(GLOB _audio_live_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/live/*.cpp")
add_executable(test_audio_live ${_audio_live_sources})
target_include_directories(test_audio_live PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/live")
# It checks what was captured by recognising it, and plays clicks itself to
# read when the server played them.
target_link_libraries(test_audio_live PRIVATE velmora_testing velmora_test_speech velmora_recording PkgConfig::POCKETSPHINX PkgConfig::PULSE)
target_compile_definitions(test_audio_live PRIVATE VELMORA_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}/${dir}/live")
add_test(NAME audio_live COMMAND test_audio_live)
set_tests_properties(audio_live PROPERTIES
  # Real-time audio: alone, so other tests cannot starve the capture threads.
  ENVIRONMENT "${VELMORA_TEST_ENVIRONMENT}" RESOURCE_LOCK pulseaudio RUN_SERIAL TRUE TIMEOUT 300)

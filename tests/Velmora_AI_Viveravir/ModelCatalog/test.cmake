# The hub tests load what they downloaded with the language-model runtime's
# own tiny-model generator.
target_sources(${TEST_TARGET} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/Velmora_AI_Viveravir/Platform/LanguageModel/TinyModel.cpp")
target_link_libraries(${TEST_TARGET} PRIVATE velmora_summaries)

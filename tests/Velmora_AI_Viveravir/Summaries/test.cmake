# The engine's tests on the real runtime write their tiny model folder with
# the language-model runtime's own test generator.
target_sources(${TEST_TARGET} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/Velmora_AI_Viveravir/Platform/LanguageModel/TinyModel.cpp")
# They lay the model folder out as the model catalog names its files.
target_link_libraries(${TEST_TARGET} PRIVATE velmora_models)

# The shared calendar model and store live in the components module.
target_link_libraries(${TARGET} PUBLIC uicomponents qt6keychain)

# The activation test drives the real application-state signal through the
# window-system interface.
target_link_libraries(${TEST_TARGET} PRIVATE Qt6::GuiPrivate)

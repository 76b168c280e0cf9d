# The shortcut recorder beeps at a refused chord through the widget
# application when there is one; kept private like the tray's.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
target_link_libraries(${TARGET} PRIVATE Qt6::Widgets)

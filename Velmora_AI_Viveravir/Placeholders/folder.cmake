# The tray item uses the widget-based system tray and its menu.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
target_link_libraries(${TARGET} PUBLIC Qt6::Widgets)

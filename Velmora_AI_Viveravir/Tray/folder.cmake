# The tray item uses the widget-based system tray and its menu. Kept private,
# so that only this library is built as a widget user: programs and tests
# linking it get the library, not the widget definitions.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
target_link_libraries(${TARGET} PRIVATE Qt6::Widgets)

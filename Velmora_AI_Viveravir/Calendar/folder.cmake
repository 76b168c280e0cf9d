# The refresh tokens go to the Secret Service.
target_link_libraries(${TARGET} PUBLIC qt6keychain)

# The database tests open the files with SQLite itself to check what was stored.
target_link_libraries(${TEST_TARGET} PRIVATE PkgConfig::SQLITE3)

# `cmake --install build --prefix PREFIX`: the programs, the calendar library (its own rule in
# kalendo/), and the menu entry with its icon.
include(GNUInstallDirs)

set_target_properties(tarvo tarvo-machine comwatch PROPERTIES
    INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
install(TARGETS tarvo tarvo-machine comwatch RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/app/share/tarvo.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/app/share/tarvo.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

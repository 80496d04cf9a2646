# cmake --install: the programs, the assets under share/orbitvolley, the desktop entry, the icon and
# the AppStream metadata. The programs find the assets from their own folder (bin/../share/orbitvolley).
set(OV_APP_ID org.orbitvolley.OrbitVolley)
configure_file(${PROJECT_SOURCE_DIR}/app/desktop/${OV_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/generated/${OV_APP_ID}.metainfo.xml @ONLY)

install(TARGETS orbitvolley savetool assetcheck RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${OV_DATA_SUBDIR}
        PATTERN "README.md" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/app/desktop/${OV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/app/desktop/${OV_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_BINARY_DIR}/generated/${OV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set(headerDir ${CMAKE_INSTALL_INCLUDEDIR}/quorvane)
set(packageDir ${CMAKE_INSTALL_LIBDIR}/cmake/Quorvane)

set_target_properties(quorvane_ktx PROPERTIES INSTALL_RPATH $ORIGIN/../${CMAKE_INSTALL_LIBDIR})
install(TARGETS quorvane_ktx)
install(TARGETS quorvaned EXPORT QuorvaneTargets INCLUDES DESTINATION ${headerDir})
install(DIRECTORY src/ serial DESTINATION ${headerDir} FILES_MATCHING PATTERN *.h)

# QVROOT is then <prefix>/share/quorvane.
install(DIRECTORY data DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvane)

install(EXPORT QuorvaneTargets NAMESPACE Quorvane:: DESTINATION ${packageDir})
write_basic_package_version_file(QuorvaneConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES cmake/QuorvaneConfig.cmake ${PROJECT_BINARY_DIR}/QuorvaneConfigVersion.cmake DESTINATION ${packageDir})

# How other builds find the installed library: a CMake package (find_package(rurozu), target
# rurozu::rurozu) and a pkg-config file (pkg-config --cflags --libs rurozu).
include(CMakePackageConfigHelpers)

set(RUROZU_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/rurozu)
install(EXPORT rurozuTargets NAMESPACE rurozu:: DESTINATION ${RUROZU_CMAKE_DIR} COMPONENT library)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/rurozuConfig.cmake.in
    ${PROJECT_BINARY_DIR}/rurozuConfig.cmake INSTALL_DESTINATION ${RUROZU_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/rurozuConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/rurozuConfig.cmake ${PROJECT_BINARY_DIR}/rurozuConfigVersion.cmake
    DESTINATION ${RUROZU_CMAKE_DIR} COMPONENT library)

# Relative to the file itself, so that the tree works wherever it is installed.
file(RELATIVE_PATH RUROZU_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
configure_file(${PROJECT_SOURCE_DIR}/cmake/rurozu.pc.in ${PROJECT_BINARY_DIR}/rurozu.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/rurozu.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
    COMPONENT library)

# Installs the export set every library joined (install(TARGETS ... EXPORT
# TolvaneTargets)) as the package Tolvane, with its config and version files.
include(CMakePackageConfigHelpers)

set(TOLVANE_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Tolvane)
if(TARGET tolvane_qt)
  set(TOLVANE_PACKAGE_HAS_QT ON)
else()
  set(TOLVANE_PACKAGE_HAS_QT OFF)
endif()

install(EXPORT TolvaneTargets
  NAMESPACE Tolvane::
  FILE TolvaneTargets.cmake
  DESTINATION ${TOLVANE_INSTALL_CMAKEDIR})

configure_package_config_file(
  ${CMAKE_CURRENT_LIST_DIR}/TolvaneConfig.cmake.in
  ${PROJECT_BINARY_DIR}/TolvaneConfig.cmake
  INSTALL_DESTINATION ${TOLVANE_INSTALL_CMAKEDIR})
write_basic_package_version_file(
  ${PROJECT_BINARY_DIR}/TolvaneConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)

install(FILES
  ${PROJECT_BINARY_DIR}/TolvaneConfig.cmake
  ${PROJECT_BINARY_DIR}/TolvaneConfigVersion.cmake
  DESTINATION ${TOLVANE_INSTALL_CMAKEDIR})

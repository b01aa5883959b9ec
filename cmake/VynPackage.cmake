# Where the package installs its parts, and the install rules that every library,
# program and front end of the package shares. The installed tree may be moved
# as a whole: libraries and programs find each other and the resources relative
# to their own folder.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VYN_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/VynDlgStandard)
set(VYN_INSTALL_RESOURCEDIR ${CMAKE_INSTALL_DATADIR}/VynDlgStandard/resources)
set(VYN_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/VynDlgStandard)

# The build tree has the installed layout where it matters: the libraries in one
# folder and the resources where the installed libraries look for them.
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${CMAKE_INSTALL_LIBDIR})
file(RELATIVE_PATH VYN_RESOURCES_FROM_LIBDIR ${CMAKE_INSTALL_FULL_LIBDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/VynDlgStandard/resources)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/${CMAKE_INSTALL_DATADIR}/VynDlgStandard)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/Dialog/resources ${PROJECT_BINARY_DIR}/${VYN_INSTALL_RESOURCEDIR}
     SYMBOLIC)

set(CMAKE_INSTALL_RPATH $ORIGIN)
file(RELATIVE_PATH VYN_LIBDIR_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})

# Installs the libraries of one part of the package with their headers and the
# file that imports their targets. The dialog library is the part "Core"; every
# other part is a component that an application asks for by name
# (find_package(VynDlgStandard COMPONENTS Terminal)), made with one call:
#   vyn_install_component(NAME LIBRARIES targets... HEADERS files... [DEPENDENCIES packages...])
# where HEADERS are the platform headers that an application includes and
# DEPENDENCIES the packages that its imported targets name.
function(vyn_install_component name)
  cmake_parse_arguments(PARSE_ARGV 1 part "" "" "LIBRARIES;HEADERS;DEPENDENCIES")
  install(TARGETS ${part_LIBRARIES} EXPORT VynDlgStandard${name}Targets COMPONENT ${name}
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(FILES ${part_HEADERS} DESTINATION ${VYN_INSTALL_INCLUDEDIR}/platform COMPONENT ${name})
  install(EXPORT VynDlgStandard${name}Targets NAMESPACE VynDlgStandard:: DESTINATION ${VYN_INSTALL_CMAKEDIR}
          COMPONENT ${name})
  set(lines "include(CMakeFindDependencyMacro)\n")
  foreach(dependency ${part_DEPENDENCIES})
    string(APPEND lines "find_dependency(${dependency})\n")
  endforeach()
  string(APPEND lines "include(\"\${CMAKE_CURRENT_LIST_DIR}/VynDlgStandard${name}Targets.cmake\")\n")
  file(WRITE ${PROJECT_BINARY_DIR}/VynDlgStandard${name}.cmake ${lines})
  install(FILES ${PROJECT_BINARY_DIR}/VynDlgStandard${name}.cmake DESTINATION ${VYN_INSTALL_CMAKEDIR}
          COMPONENT ${name})
endfunction()

# A program of a component, installed in bin/.
function(vyn_install_program target component)
  set_target_properties(${target} PROPERTIES INSTALL_RPATH $ORIGIN/${VYN_LIBDIR_FROM_BINDIR})
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${component})
endfunction()

# The package's configuration: the core targets, then the components asked for.
function(vyn_install_package_config)
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/VynDlgStandardConfig.cmake.in
    ${PROJECT_BINARY_DIR}/VynDlgStandardConfig.cmake INSTALL_DESTINATION ${VYN_INSTALL_CMAKEDIR})
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/VynDlgStandardConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/VynDlgStandardConfig.cmake
                ${PROJECT_BINARY_DIR}/VynDlgStandardConfigVersion.cmake
          DESTINATION ${VYN_INSTALL_CMAKEDIR} COMPONENT Core)
endfunction()

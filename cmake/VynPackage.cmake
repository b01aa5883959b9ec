# Where the package installs its parts, and the install rules that every library,
# program and front end of the package shares. The installed tree may be moved
# as a whole: libraries and programs find each other and the resources relative
# to their own folder.
#
# The libraries go to the folder that GNUInstallDirs gives for the prefix /usr,
# the Debian packages' (CPACK_PACKAGING_INSTALL_PREFIX): on Debian and its
# derivatives the multiarch one, lib/<triplet>, whatever the install prefix. A
# build has one layout, since each library finds the resources from its own
# folder, so an install elsewhere (moved or not) has that folder too; the
# pkg-config and CMake files find it relative to where they lie. Where the
# libraries go may still be chosen (CMAKE_INSTALL_LIBDIR).
if(PROJECT_IS_TOP_LEVEL AND NOT DEFINED CMAKE_INSTALL_LIBDIR AND CMAKE_LIBRARY_ARCHITECTURE
   AND EXISTS /etc/debian_version)
  set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE} CACHE PATH "Object code libraries (LIBDIR)")
endif()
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

file(REMOVE ${PROJECT_BINARY_DIR}/VynPackageParts.txt)

set(CMAKE_INSTALL_RPATH $ORIGIN)
file(RELATIVE_PATH VYN_LIBDIR_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})

# Installs one part of the package. The dialog library is the part "Core"; every
# other part is a component that an application asks for by name
# (find_package(VynDlgStandard COMPONENTS Terminal)), made with one call:
#   vyn_install_component(NAME LIBRARIES targets... HEADERS files... [DEPENDENCIES packages...]
#                         [STATIC_DEPENDENCIES packages...] [PKGCONFIG_PRIVATE modules...])
# where HEADERS are the platform headers that an application includes,
# DEPENDENCIES the CMake packages that its imported targets name (and, when the
# libraries are static, STATIC_DEPENDENCIES those they are linked with), and
# PKGCONFIG_PRIVATE the pkg-config modules of what its libraries are linked with.
# A part installs as two components: NAME, what runs (the shared libraries), and
# NAMEDevelopment, what builds against it (headers, static libraries, the file
# that imports its targets, its pkg-config file).
function(vyn_install_component name)
  cmake_parse_arguments(PARSE_ARGV 1 part "" "" "LIBRARIES;HEADERS;DEPENDENCIES;STATIC_DEPENDENCIES;PKGCONFIG_PRIVATE")
  install(TARGETS ${part_LIBRARIES} EXPORT VynDlgStandard${name}Targets
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${name} NAMELINK_COMPONENT ${name}Development
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${name}Development)
  install(FILES ${part_HEADERS} DESTINATION ${VYN_INSTALL_INCLUDEDIR}/platform COMPONENT ${name}Development)
  set_property(GLOBAL APPEND PROPERTY VYN_PUBLIC_HEADERS ${part_HEADERS}) # for the API reference
  install(EXPORT VynDlgStandard${name}Targets NAMESPACE VynDlgStandard:: DESTINATION ${VYN_INSTALL_CMAKEDIR}
          COMPONENT ${name}Development)
  if(NOT BUILD_SHARED_LIBS) # a static library's own dependencies come with it
    set(part_DEPENDENCIES ${part_DEPENDENCIES} ${part_STATIC_DEPENDENCIES})
  endif()
  set(lines "include(CMakeFindDependencyMacro)\n")
  foreach(dependency ${part_DEPENDENCIES})
    string(APPEND lines "find_dependency(${dependency})\n")
  endforeach()
  string(APPEND lines "include(\"\${CMAKE_CURRENT_LIST_DIR}/VynDlgStandard${name}Targets.cmake\")\n")
  file(WRITE ${PROJECT_BINARY_DIR}/VynDlgStandard${name}.cmake ${lines})
  install(FILES ${PROJECT_BINARY_DIR}/VynDlgStandard${name}.cmake DESTINATION ${VYN_INSTALL_CMAKEDIR}
          COMPONENT ${name}Development)
  vyn_install_pkgconfig(${name} "${part_LIBRARIES}" "${part_PKGCONFIG_PRIVATE}")
  # The parts and their libraries, for the package test that installs each alone.
  list(JOIN part_LIBRARIES " " libraries)
  file(APPEND ${PROJECT_BINARY_DIR}/VynPackageParts.txt "${name} ${libraries}\n")
endfunction()

# The pkg-config file of a part: vyndlgstandard.pc for the core, which gives the
# include folders and C++20; vyndlgstandard-<name>.pc, which requires it, for
# each other part. Its prefix is found from where the file lies, so the installed
# tree may be moved. Only static libraries need the modules they are linked with.
function(vyn_install_pkgconfig name libraries private_modules)
  set(libs "")
  foreach(library ${libraries})
    string(APPEND libs " -l$<TARGET_FILE_BASE_NAME:${library}>")
  endforeach()
  set(requires_private "")
  if(NOT BUILD_SHARED_LIBS) # a static library brings what it is linked with
    string(REPLACE ";" " " requires_private "${private_modules}")
  endif()
  if(name STREQUAL "Core")
    set(module vyndlgstandard)
    set(requires "")
    set(cflags "Cflags: -std=c++20 -I\${includedir} -I\${includedir}/platform\n")
  else()
    string(TOLOWER "vyndlgstandard-${name}" module)
    set(requires vyndlgstandard)
    set(cflags "")
  endif()
  file(RELATIVE_PATH prefix_from_here ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
  string(REGEX REPLACE "/$" "" prefix_from_here "${prefix_from_here}")
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/pkgconfig/${module}.pc CONTENT
"prefix=\${pcfiledir}/${prefix_from_here}
libdir=\${prefix}/${CMAKE_INSTALL_LIBDIR}
includedir=\${prefix}/${VYN_INSTALL_INCLUDEDIR}

Name: ${module}
Description: VynDlgStandard, standard dialogs on the Vyn dialog toolkit: ${name}
Version: ${PROJECT_VERSION}
Requires: ${requires}
Requires.private: ${requires_private}
${cflags}Libs: -L\${libdir}${libs}
")
  install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/${module}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
          COMPONENT ${name}Development)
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
          DESTINATION ${VYN_INSTALL_CMAKEDIR} COMPONENT CoreDevelopment)
endfunction()

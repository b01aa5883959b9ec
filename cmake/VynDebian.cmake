# Debian packages, made by CPack from the install rules (`cpack -G DEB` in a build
# folder): the runtime (the libraries and their resources), the development files
# (headers, CMake and pkg-config files), the desktop front end and the gallery.
# Every part of vyn_install_component goes to the runtime and development
# packages, but the desktop front end, which has a package of its own, so that
# the others never need GTK. Dependencies on Debian's own packages are read from
# the programs and libraries by dpkg-shlibdeps; those between these packages are
# given here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_CONTACT "VynDlgStandard developers <vyndlgstandard@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Standard dialogs on the Vyn dialog toolkit")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The package's own libraries are found in the build tree, whichever package holds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/${CMAKE_INSTALL_LIBDIR})

# One package per group: name, summary and the packages of this project it needs.
set(runtime libvyndlgstandard${PROJECT_VERSION_MAJOR})
set(same_version "(= ${PROJECT_VERSION})")
function(vyn_debian_package group name summary)
  string(TOUPPER ${group} GROUP)
  list(JOIN ARGN ", " depends)
  set(CPACK_DEBIAN_${GROUP}_PACKAGE_NAME ${name} PARENT_SCOPE)
  set(CPACK_COMPONENT_GROUP_${GROUP}_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}: ${summary}" PARENT_SCOPE)
  set(CPACK_DEBIAN_${GROUP}_PACKAGE_DEPENDS "${depends}" PARENT_SCOPE)
endfunction()
vyn_debian_package(runtime ${runtime} "the libraries and their resources")
vyn_debian_package(development libvyndlgstandard-dev "headers, CMake and pkg-config files"
  "${runtime} ${same_version}")
vyn_debian_package(desktop libvyndlgstandard-gtk${PROJECT_VERSION_MAJOR} "the desktop front end on GTK 4"
  "${runtime} ${same_version}")
# The gallery loads the desktop front end where it is installed, and runs in the
# terminal without it.
vyn_debian_package(gallery vyndlg "the gallery of the dialogs, vyndlg" "${runtime} ${same_version}")
if(TARGET VynGtk AND BUILD_SHARED_LIBS)
  set(CPACK_DEBIAN_GALLERY_PACKAGE_SUGGESTS "libvyndlgstandard-gtk${PROJECT_VERSION_MAJOR} ${same_version}")
endif()
set(CPACK_DEBIAN_GALLERY_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)

file(STRINGS ${PROJECT_BINARY_DIR}/VynPackageParts.txt parts)
foreach(line ${parts})
  string(REGEX MATCH "^[^ ]+" part "${line}")
  string(TOUPPER ${part} PART)
  if(part STREQUAL "Gtk")
    set(CPACK_COMPONENT_${PART}_GROUP desktop)
    set(CPACK_COMPONENT_${PART}DEVELOPMENT_GROUP desktop)
  else()
    set(CPACK_COMPONENT_${PART}_GROUP runtime)
    set(CPACK_COMPONENT_${PART}DEVELOPMENT_GROUP development)
  endif()
endforeach()
set(CPACK_COMPONENT_GALLERY_GROUP gallery)
include(CPack)

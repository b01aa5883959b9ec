# Shared build settings for the project's own targets.
function(vyn_strict_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${VYN_WERROR}>:-Werror>
    # GCC 12 at -O3 reports -Wrestrict inside std::string for `"literal" + text`,
    # where nothing overlaps: a known false positive of that compiler.
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
endfunction()

# A library of the package (shared unless BUILD_SHARED_LIBS is OFF): versioned, C++20 for whoever uses its
# headers, and named VynDlgStandard::<target> as the installed package names it,
# so that a project that adds this one as a subdirectory links the same names.
function(vyn_shared_library target)
  if(NOT TARGET VynDlgStandard::${target})
    add_library(VynDlgStandard::${target} ALIAS ${target})
  endif()
  set_target_properties(${target} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
  target_compile_features(${target} PUBLIC cxx_std_20)
  vyn_strict_warnings(${target})
endfunction()

# A platform layer stands in for a system library: a library of its own (shared
# unless BUILD_SHARED_LIBS is OFF), every source of src/, public headers in include/.
function(vyn_platform_library target)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  add_library(${target} ${sources})
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
    $<INSTALL_INTERFACE:${VYN_INSTALL_INCLUDEDIR}/platform>)
  vyn_shared_library(${target})
endfunction()

# Shared build settings for the project's own targets.
function(vyn_strict_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# A platform layer stands in for a system library: a shared library of its own,
# every source of src/, public headers in include/.
function(vyn_platform_library target)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  add_library(${target} SHARED ${sources})
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
    $<INSTALL_INTERFACE:include/VynDlgStandard/platform>)
  vyn_strict_warnings(${target})
endfunction()

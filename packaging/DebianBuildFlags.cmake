# Debian's hardening flags (dpkg-buildflags with hardening=+all): stack protector, format
# checks, fortified C library calls, read-only relocations bound at start, for the code the
# package ships (fv_hardening, linked privately by each library and the executable; the
# tests keep their own flags). The build type keeps choosing the optimisation and debug
# information; the fortified calls need optimisation, so a Debug build goes without them.
add_library(fv_hardening INTERFACE)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
option(FV_HARDENING "Compile and link with Debian's hardening flags" ON)
if(FV_HARDENING AND DPKG_BUILDFLAGS)
  set(fv_hardening_compile)
  set(fv_hardening_link)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    foreach(flag IN LISTS flags)
      if(flag MATCHES "^-(g|O)" OR flag MATCHES "prefix-map")
        continue()
      endif()
      if(flag MATCHES "_FORTIFY_SOURCE" AND CMAKE_BUILD_TYPE STREQUAL "Debug")
        continue()
      endif()
      if(kind STREQUAL "LDFLAGS")
        list(APPEND fv_hardening_link ${flag})
      else()
        list(APPEND fv_hardening_compile ${flag})
      endif()
    endforeach()
  endforeach()
  target_compile_options(fv_hardening INTERFACE ${fv_hardening_compile})
  target_link_options(fv_hardening INTERFACE ${fv_hardening_link})
endif()

# Every shared library a program loads costs each of its starts a mapping,
# page faults and the loader's symbol lookups. The normal build therefore
# links the third-party libraries whose static archives the system ships into
# the programs. The sanitizer build keeps the shared forms: the
# instrumentation dominates its starts, and CI's cost is measured with them.
option(QUORBELUI_STATIC_ARCHIVES
  "Link third-party libraries from their static archives where the system has them (not in the sanitizer build)" ON)
set(quorbelui_static_archives ${QUORBELUI_STATIC_ARCHIVES})
if(QUORBELUI_SANITIZE OR fuzz_programs)
  set(quorbelui_static_archives OFF)
endif()

# Parts of the C library: a static copy beside the shared C library is not sound.
set(QUORBELUI_ALWAYS_SHARED c m dl pthread rt)

# quorbel_link_archives(<imported target> <library names or targets...>)
# Makes the imported target link lib<name>.a for each named library, in the
# order given, where the system has that archive, and the shared library by
# name otherwise; a target name (with "::") is kept as it is. The first name
# is the target's own library. Does nothing without static archives.
function(quorbel_link_archives target)
  if(NOT quorbelui_static_archives)
    return()
  endif()
  set(libraries)
  foreach(name ${ARGN})
    set(archive)
    if(NOT name MATCHES "::" AND NOT name IN_LIST QUORBELUI_ALWAYS_SHARED)
      find_library(archive NAMES lib${name}.a NO_CACHE)
    endif()
    if(archive)
      list(APPEND libraries ${archive})
    else()
      list(APPEND libraries ${name})
    endif()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set_property(TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES ${libraries})
    return()
  endif()
  list(POP_FRONT libraries location)
  if(NOT location MATCHES "\\.a$")
    message(STATUS "${target}: no static archive, linked shared")
    return()
  endif()
  get_target_property(configurations ${target} IMPORTED_CONFIGURATIONS)
  if(configurations)
    foreach(configuration ${configurations})
      set_property(TARGET ${target} PROPERTY IMPORTED_LOCATION_${configuration} ${location})
    endforeach()
  endif()
  set_property(TARGET ${target} PROPERTY IMPORTED_LOCATION ${location})
  set_property(TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES ${libraries})
endfunction()

# Fails when a source of the system layer reaches a Qt header, directly or
# through a header of the tree that it includes.
#   cmake -DSOURCE_DIR=<tree> -DSOURCES=<a;b;...> -P check_no_toolkit_includes.cmake

cmake_policy(SET CMP0057 NEW) # IN_LIST
set(failures "")
set(seen "")
set(pending ${SOURCES})
while(pending)
  list(POP_FRONT pending source)
  if(source IN_LIST seen OR NOT EXISTS ${SOURCE_DIR}/${source})
    continue()
  endif()
  list(APPEND seen ${source})
  file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(line MATCHES "<(Q[^>]*)>")
      list(APPEND failures "${source}: <${CMAKE_MATCH_1}> is a Qt header")
    elseif(line MATCHES "\"([^\"]+)\"")
      list(APPEND pending ${CMAKE_MATCH_1})
    endif()
  endforeach()
endwhile()
if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
list(LENGTH seen count)
message(STATUS "${count} sources of the system layer reach no Qt header")

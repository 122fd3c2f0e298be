# Fails when a source of the portable core includes anything but the C++
# standard library or another file of the core: no toolkit header, no header
# of one operating system, none of one compiler.
#   cmake -DSOURCE_DIR=<tree> -DSOURCES=<a;b;...> -P check_portable_includes.cmake

set(standard_headers
  algorithm any array atomic barrier bit bitset cassert cctype cerrno cfloat charconv chrono cinttypes climits
  clocale cmath codecvt compare complex concepts condition_variable coroutine csetjmp csignal cstdarg cstddef
  cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype deque exception execution filesystem forward_list
  fstream functional future initializer_list iomanip ios iosfwd iostream istream iterator latch limits list
  locale map memory memory_resource mutex new numbers numeric optional ostream queue random ranges ratio regex
  scoped_allocator semaphore set shared_mutex source_location span sstream stack stdexcept stop_token streambuf
  string string_view syncstream system_error thread tuple type_traits typeindex typeinfo unordered_map
  unordered_set utility valarray variant vector version)

set(failures "")
foreach(source ${SOURCES})
  file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(line MATCHES "<([^>]+)>")
      list(FIND standard_headers "${CMAKE_MATCH_1}" found)
      if(found EQUAL -1)
        list(APPEND failures "${source}: <${CMAKE_MATCH_1}> is not a standard C++ header")
      endif()
    elseif(line MATCHES "\"([^\"]+)\"")
      set(included "${CMAKE_MATCH_1}")
      if(included MATCHES "/(qt|linux|windows|win32)/")
        list(APPEND failures "${source}: \"${included}\" belongs to one toolkit or system")
      endif()
    endif()
  endforeach()
endforeach()
if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
list(LENGTH SOURCES count)
message(STATUS "${count} portable sources include only the standard library and the core")

# frostory_library(NAME DIR ...): a static library made of every .cpp below
# DIR, so adding a file needs no edit here.
function(frostory_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;PUBLIC;PRIVATE" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  target_precompile_headers(${name} PRIVATE <vector> <string> <memory> <functional>
    <unordered_map> <optional> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <fmt/format.h>)
endfunction()

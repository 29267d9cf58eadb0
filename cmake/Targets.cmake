# How our libraries and programs are declared.

# Sets `out` to the sources in the given folders and below.
function(velloran_sources out)
    list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Links our own libraries whole: a component that only templates name has no other reference to keep it.
function(velloran_link target)
    foreach(library IN LISTS ARGN)
        target_link_libraries(${target} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
    endforeach()
endfunction()

# velloran_library(<name> FOLDERS <folder>... [ABOVE <our library>...] [USES <outside library>...])
function(velloran_library name)
    cmake_parse_arguments(ARG "" "" "FOLDERS;ABOVE;USES" ${ARGN})
    velloran_sources(sources ${ARG_FOLDERS})
    add_library(${name} STATIC ${sources} ${PROJECT_SOURCE_DIR}/cmake/Precompiled.cpp)
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC fmt::fmt glm::glm nlohmann_json::nlohmann_json PRIVATE ${ARG_USES})
    target_precompile_headers(${name} REUSE_FROM precompiled)
    velloran_link(${name} ${ARG_ABOVE})
endfunction()

add_library(precompiled OBJECT ${PROJECT_SOURCE_DIR}/cmake/Precompiled.cpp)
target_link_libraries(precompiled PRIVATE fmt::fmt glm::glm)
# Some libraries ask for this flag, and a precompiled header is only used where the flags agree.
add_compile_options(-pthread)
target_compile_options(precompiled PRIVATE -pthread)
target_precompile_headers(precompiled PRIVATE
    <algorithm> <array> <chrono> <cmath> <coroutine> <filesystem> <functional> <map> <memory> <optional> <set> <span>
    <stdexcept> <string> <unordered_map> <vector> <fmt/format.h> <glm/glm.hpp>)

# tarvo_glob_library(NAME DIR [LINKS ...]): a static library of every .cpp in DIR (not below it),
# created only when DIR has sources, so a folder can start empty and fill up.
function(tarvo_glob_library name dir)
    cmake_parse_arguments(L "" "" "LINKS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC tarvo_options ${L_LINKS})
endfunction()

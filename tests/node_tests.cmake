# The unit tests compiled to WebAssembly and run under node, so the browser build cannot rot.

# Debian's GoogleTest sources, built with the same compiler as the tests.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# Tests of the desktop's own parts: the key table is written in SDL's key codes; the picture
# tool and dropped photos read photographs through libpng, libjpeg and SDL's image library; the
# window's image, class and icon are the desktop backend's only; game pads are SDL's.
set(vorlan_desktop_only_tests host/keymap_test.cpp host/photo_decoding_test.cpp
    host/window_image_test.cpp host/desktop_identity_test.cpp host/game_pad_test.cpp
    picture/grf_tool_test.cpp game/dropped_photos_test.cpp)

function(vorlan_drop_desktop_only_tests sources_variable)
    set(kept)
    foreach(source ${${sources_variable}})
        file(RELATIVE_PATH relative ${CMAKE_CURRENT_SOURCE_DIR} ${source})
        if(NOT relative IN_LIST vorlan_desktop_only_tests)
            list(APPEND kept ${source})
        endif()
    endforeach()
    set(${sources_variable} ${kept} PARENT_SCOPE)
endfunction()

function(vorlan_run_under_node name)
    # PNG files for the golden frames are read and written through node's own zlib.
    target_sources(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support/node/image_file.cpp)
    # The files the tests read lie at the same paths inside the program as on the disk.
    target_link_options(${name} PRIVATE -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sNODERAWFS=0
        "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/pictures@${CMAKE_SOURCE_DIR}/pictures"
        "SHELL:--embed-file ${CMAKE_CURRENT_SOURCE_DIR}/golden@${CMAKE_CURRENT_SOURCE_DIR}/golden")
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()

# The test of `cmake --install`: installs the build into a fresh prefix, then checks that the prefix holds the
# program, its data, the desktop entry and the icons and nothing else, and that the program runs from another folder:
# it prints its version, and with a video driver that needs no display it finds its data and draws a first frame.
#
# cmake -DBUILD=<build folder> -DVERSION=<version> -DICON_SIZES=<sizes> -DDOCS=<files of share/doc/velloran>
#       -P InstallTest.cmake

cmake_minimum_required(VERSION 3.25)

set(root ${BUILD}/install-test)
set(prefix ${root}/prefix)
set(elsewhere ${root}/elsewhere)
file(REMOVE_RECURSE ${root})
file(MAKE_DIRECTORY ${elsewhere} ${root}/home)

function(fail message)
    message(FATAL_ERROR "${message}\nThe installed files are left in ${prefix}.")
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    fail("cmake --install failed:\n${output}")
endif()

# Only what the game needs, in the places that desktops look.
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${prefix} ${prefix}/*)
set(expected bin/velloran share/applications/velloran.desktop)
foreach(size IN LISTS ICON_SIZES)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/velloran.png)
endforeach()
foreach(doc IN LISTS DOCS)
    list(APPEND expected share/doc/velloran/${doc})
endforeach()
file(GLOB_RECURSE data LIST_DIRECTORIES false RELATIVE ${BUILD}/share/velloran ${BUILD}/share/velloran/*)
if(NOT "Atlas/pieces.json" IN_LIST data)
    fail("The build's data folder lacks Atlas/pieces.json")
endif()
list(TRANSFORM data PREPEND share/velloran/)
list(APPEND expected ${data})
list(SORT installed)
list(SORT expected)
if(NOT installed STREQUAL expected)
    set(extra ${installed})
    list(REMOVE_ITEM extra ${expected})
    set(missing ${expected})
    list(REMOVE_ITEM missing ${installed})
    fail("The install differs from what is expected.\nNot expected: ${extra}\nMissing: ${missing}")
endif()

file(STRINGS ${prefix}/share/applications/velloran.desktop entry)
foreach(line "[Desktop Entry]" "Type=Application" "Name=Velloran" "Exec=velloran" "Icon=velloran"
             "Categories=Game;LogicGame;")
    if(NOT line IN_LIST entry)
        fail("The desktop entry lacks the line '${line}'")
    endif()
endforeach()

# The number of `size` bytes at `offset` of `file`, in the byte order `order`: BIG or LITTLE.
function(read_number file offset size order out)
    file(READ ${file} hex OFFSET ${offset} LIMIT ${size} HEX)
    set(value 0)
    math(EXPR last "${size} - 1")
    foreach(index RANGE ${last})
        if(order STREQUAL LITTLE)
            math(EXPR index "${last} - ${index}")
        endif()
        math(EXPR position "${index} * 2")
        string(SUBSTRING ${hex} ${position} 2 byte)
        math(EXPR value "(${value} << 8) + 0x${byte}")
    endforeach()
    set(${out} ${value} PARENT_SCOPE)
endfunction()

foreach(size IN LISTS ICON_SIZES)
    set(icon ${prefix}/share/icons/hicolor/${size}x${size}/apps/velloran.png)
    file(READ ${icon} signature LIMIT 8 HEX)
    # The header chunk, which comes first, gives the width and the height.
    read_number(${icon} 16 4 BIG width)
    read_number(${icon} 20 4 BIG height)
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size OR NOT height EQUAL size)
        fail("${icon} is not a PNG picture of ${size} x ${size} pixels")
    endif()
endforeach()

# Away from the build, with its own home, so that neither the build tree nor the player's settings and data are
# what it finds.
set(ENV{HOME} ${root}/home)
set(ENV{XDG_CONFIG_HOME} ${root}/home/config)
set(ENV{XDG_DATA_HOME} ${root}/home/data)
set(ENV{XDG_CACHE_HOME} ${root}/home/cache)

execute_process(COMMAND ${prefix}/bin/velloran --version WORKING_DIRECTORY ${elsewhere}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT output STREQUAL "Velloran ${VERSION}\n")
    fail("velloran --version ended with ${result} and printed '${output}' '${errors}', not 'Velloran ${VERSION}'")
endif()

# SDL's dummy driver needs no display, and on request writes each frame that is shown to a BMP file in the current
# folder. The game runs until its first frame is there, then is asked to quit as the desktop would. OpenAL's null
# device plays the sound to nowhere.
set(ENV{SDL_VIDEODRIVER} dummy)
set(ENV{SDL_VIDEO_DUMMY_SAVE_FRAMES} 1)
set(ENV{ALSOFT_DRIVERS} null)
set(play [=[
"$1" &
game=$!
waited=0
until ls SDL_window*.bmp >/dev/null 2>&1 || [ "$waited" -ge 600 ] || ! kill -0 "$game" 2>/dev/null; do
    sleep 0.05
    waited=$((waited + 1))
done
kill -TERM "$game" 2>/dev/null
wait "$game"
]=])
execute_process(COMMAND sh -c "${play}" sh ${prefix}/bin/velloran WORKING_DIRECTORY ${elsewhere}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(GLOB frames ${elsewhere}/SDL_window*.bmp)
if(NOT result EQUAL 0 OR NOT frames)
    fail("The installed game, run headless from another folder, ended with ${result} and drew no frame:\n${output}")
endif()

# The first frame shows the game's art, not a blank window: the middle row of pixels holds more than one colour.
list(SORT frames)
list(GET frames 0 frame)
file(READ ${frame} magic LIMIT 2 HEX)
read_number(${frame} 10 4 LITTLE pixels)
read_number(${frame} 18 4 LITTLE width)
read_number(${frame} 22 4 LITTLE height)
read_number(${frame} 28 2 LITTLE bits)
if(NOT magic STREQUAL "424d" OR width EQUAL 0 OR height EQUAL 0 OR height GREATER 100000 OR NOT bits EQUAL 24)
    fail("${frame} is not a picture of 24-bit pixels")
endif()
math(EXPR stride "(${width} * 3 + 3) / 4 * 4")
math(EXPR row "${pixels} + ${height} / 2 * ${stride}")
math(EXPR length "${width} * 3")
file(READ ${frame} middle OFFSET ${row} LIMIT ${length} HEX)
string(SUBSTRING ${middle} 0 6 first)
string(REPEAT ${first} ${width} uniform)
if(middle STREQUAL uniform)
    fail("The first frame that the installed game drew is blank: ${frame}")
endif()

file(REMOVE_RECURSE ${root})

# What `cmake --install` puts in place: the program, the data that it reads, a desktop entry and the icon. Tests,
# benchmarks, playtest and the build tools stay out.
#
# The program looks for its data in ../share/velloran beside the folder it runs from, so the two folders are fixed
# here rather than taken from the packager's choice of folders.

install(TARGETS velloran RUNTIME DESTINATION bin)
install(DIRECTORY ${VELLORAN_SHARE_DIR}/ DESTINATION share/velloran)
install(FILES ${PROJECT_SOURCE_DIR}/assets/velloran.desktop DESTINATION share/applications)

# The icon in the sizes that desktops look for, drawn from the same picture as the logo atlas's sprite.
set(VELLORAN_ICON_SIZES 512 256 128 64 48)
set(source ${PROJECT_SOURCE_DIR}/assets/art/logo/icon.svg)
set(icons "")
foreach(size IN LISTS VELLORAN_ICON_SIZES)
    set(folder share/icons/hicolor/${size}x${size}/apps)
    set(icon ${CMAKE_BINARY_DIR}/${folder}/velloran.png)
    # The depfile brings in the shared drawings that the icon uses.
    add_custom_command(OUTPUT ${icon}
        COMMAND atlas ${source} ${icon} --single ${size} --depfile ${CMAKE_BINARY_DIR}/CMakeFiles/icon-${size}.d
        DEPENDS atlas ${source}
        DEPFILE ${CMAKE_BINARY_DIR}/CMakeFiles/icon-${size}.d
        COMMENT "Drawing the icon at ${size} pixels")
    list(APPEND icons ${icon})
    install(FILES ${icon} DESTINATION ${folder})
endforeach()
add_custom_target(icons ALL DEPENDS ${icons})

# The fonts come from the system's packages at run time, but the music is rendered from the sound font, so its
# licence goes with the game.
find_file(VELLORAN_SOUNDFONT_COPYRIGHT copyright
    PATHS /usr/share/doc/musescore-general-soundfont-small /usr/share/doc/musescore-general-soundfont
          /usr/share/doc/musescore-general-soundfont-lossless
    NO_DEFAULT_PATH)
set(docs "")
if(VELLORAN_SOUNDFONT_COPYRIGHT)
    install(FILES ${VELLORAN_SOUNDFONT_COPYRIGHT} DESTINATION share/doc/velloran RENAME sound-font-copyright)
    set(docs sound-font-copyright)
else()
    message(STATUS "The sound font's copyright file was not found; the install leaves it out")
endif()

# Installs into a folder of the build and plays the installed program from elsewhere.
add_test(NAME Install.RunsFromAnyFolder
    COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DVERSION=${PROJECT_VERSION} "-DICON_SIZES=${VELLORAN_ICON_SIZES}"
            "-DDOCS=${docs}"
            -P ${PROJECT_SOURCE_DIR}/cmake/InstallTest.cmake)

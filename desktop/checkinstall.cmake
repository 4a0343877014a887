# Installs the build into a scratch DESTDIR and checks that the program, the
# launcher entry, the metainfo, the manual, every icon size and the stories
# land where desktops and players look.
file(REMOVE_RECURSE ${STAGE})
set(ENV{DESTDIR} ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(root ${STAGE}/usr)
foreach(path IN ITEMS
        ${BINDIR}/yarnspin
        ${DATADIR}/applications/${APP_ID}.desktop
        ${DATADIR}/metainfo/${APP_ID}.metainfo.xml
        ${DATADIR}/icons/hicolor/scalable/apps/${APP_ID}.svg
        ${MANDIR}/man6/yarnspin.6)
    if(NOT EXISTS ${root}/${path})
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()

# A PNG's width and height stand in its header at byte 16.
foreach(size IN ITEMS 16 32 48 64 128 256)
    set(png ${root}/${DATADIR}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
    if(NOT EXISTS ${png})
        message(FATAL_ERROR "icon not installed: ${png}")
    endif()
    file(READ ${png} header HEX OFFSET 16 LIMIT 8)
    string(SUBSTRING ${header} 0 8 width)
    string(SUBSTRING ${header} 8 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(NOT width EQUAL size OR NOT height EQUAL size)
        message(FATAL_ERROR "${png} is ${width}x${height}")
    endif()
endforeach()

# Every shipped story, and the launcher entry starting the game among them,
# under the prefix given to the install rather than the one configured.
if(IS_ABSOLUTE ${STORIES_DIR})
    set(stories ${STORIES_DIR})
else()
    set(stories /usr/${STORIES_DIR})
endif()
file(GLOB shipped RELATIVE ${SOURCE_STORIES} ${SOURCE_STORIES}/*.yrn)
if(shipped STREQUAL "")
    message(FATAL_ERROR "no stories in ${SOURCE_STORIES}")
endif()
foreach(story IN LISTS shipped)
    if(NOT EXISTS ${STAGE}${stories}/${story})
        message(FATAL_ERROR "story not installed: ${stories}/${story}")
    endif()
endforeach()
set(entry ${root}/${DATADIR}/applications/${APP_ID}.desktop)
file(STRINGS ${entry} path REGEX "^Path=")
if(NOT path STREQUAL "Path=${stories}")
    message(FATAL_ERROR "${entry} has \"${path}\", not Path=${stories}")
endif()
execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${entry} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate ${entry} failed: ${result}")
endif()
file(STRINGS ${root}/${MANDIR}/man6/yarnspin.6 named REGEX "^\\.I ${stories}$")
if(named STREQUAL "")
    message(FATAL_ERROR "the manual does not name ${stories}")
endif()

# The metainfo names the launcher entry; check that they meet in the tree.
execute_process(COMMAND ${APPSTREAMCLI} validate-tree --no-net ${STAGE}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate-tree failed: ${result}")
endif()

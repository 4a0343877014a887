# Writes the launcher entry and the manual page with the stories folder filled in,
# at configure time for the checks in the build tree and at install time with the
# prefix then known. In: TEMPLATES, INTO, STORIES_DIR (absolute, or under PREFIX),
# PREFIX, PROJECT_VERSION.
set(YARNSPIN_STORIES_PATH "${STORIES_DIR}")
if(NOT IS_ABSOLUTE "${YARNSPIN_STORIES_PATH}")
    set(YARNSPIN_STORIES_PATH "${PREFIX}/${YARNSPIN_STORIES_PATH}")
endif()
foreach(template IN LISTS TEMPLATES)
    get_filename_component(name "${template}" NAME_WLE)
    configure_file("${template}" "${INTO}/${name}" @ONLY)
endforeach()

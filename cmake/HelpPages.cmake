include_guard(GLOBAL)

# Copies the help pages (resources/help/english) beside an executable, where the program looks
# for them first (platform::helpPagePath). The copy is made again whenever a page changes.
#
#   dovudor_copy_help_pages(<executable target>)

function(dovudor_copy_help_pages target)
  set(source ${PROJECT_SOURCE_DIR}/resources/help/english)
  file(GLOB_RECURSE pages CONFIGURE_DEPENDS ${source}/*)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_help_pages.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${source} $<TARGET_FILE_DIR:${target}>/english
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${pages}
    COMMENT "Copying the help pages beside ${target}"
    VERBATIM)
  add_custom_target(${target}_help_pages DEPENDS ${stamp})
  add_dependencies(${target} ${target}_help_pages)
endfunction()

# The layers hold because a library sees only the headers of what it links. Each probe is a unit
# of one library that includes what its layer may not see (or, for the control, only what it
# may); the test builds it and reads the compiler's verdict.
function(dovudor_layering_probe name source library expected)
  add_library(${name} OBJECT EXCLUDE_FROM_ALL ${CMAKE_CURRENT_SOURCE_DIR}/layering/${source})
  target_link_libraries(${name} PRIVATE ${library})
  add_test(NAME Layering.${name}
           COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target ${name})
  # Builds of the tree must not run side by side; the install test builds too.
  set_tests_properties(Layering.${name} PROPERTIES RESOURCE_LOCK build_tree TIMEOUT 600)
  if(expected)
    set_tests_properties(Layering.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${expected}")
  endif()
endfunction()

dovudor_layering_probe(EngineCannotIncludeTheModel EngineIncludesTool.cpp office_server
                       "model/w_PowerPointUnit.h: No such file or directory")
dovudor_layering_probe(NavigatorCannotIncludeTheProgram NavigatorIncludesApp.cpp dovudor_navigator
                       "app/w_Modules.h: No such file or directory")
dovudor_layering_probe(EngineSeesTheServerInterfaces EngineIncludesInterfaces.cpp office_server "")
dovudor_layering_probe(PersistenceCannotIncludeTheEngine PersistenceIncludesEngine.cpp
                       dovudor_persistence "office/xml/Names.h: No such file or directory")

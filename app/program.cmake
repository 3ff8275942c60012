# The program Orvane in the program drawer: the library of every subsystem
# and the main loop's globals (which the tests of the core define for
# themselves). The target is made after every folder was added, so that the
# libraries defined later are seen.
# orv_program_target(NAME SOURCES ...): an executable linked as the program
# is, from the given sources (with a main of their own).
function(orv_program_target name)
  set(ORV_PROGRAM_SUBSYSTEMS window browse fileops preview tools online prefswindow)
  set(libraries orv_app orv_app_input orv_listing orv_prefs orv_support)
  foreach(subsystem ${ORV_PROGRAM_SUBSYSTEMS})
    list(INSERT libraries 1 orv_${subsystem})
  endforeach()
  add_executable(${name} ${ARGN} ${CMAKE_SOURCE_DIR}/app/loop_globals.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_compile_options(${name} PRIVATE ${ORV_WARNINGS})
  # The subsystems call each other both ways, so each library is taken whole.
  # (One SHELL: option, since CMake drops a repeated --whole-archive option.)
  set(whole)
  foreach(lib ${libraries})
    string(APPEND whole " $<TARGET_FILE:${lib}>")
  endforeach()
  target_link_options(${name} PRIVATE "SHELL:-Wl,--whole-archive${whole} -Wl,--no-whole-archive")
  target_link_libraries(${name} PRIVATE ${libraries} platform_workbench Qt6::Widgets Threads::Threads)
  tandrel_host(${name})
  add_dependencies(${name} tandrel_gadget)
endfunction()

function(orv_add_program)
  orv_program_target(Orvane ${CMAKE_SOURCE_DIR}/app/main.cpp)
  set_target_properties(Orvane PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ORVANE_DRAWER})
  # orvane_program: the program and everything it loads or starts from its
  # drawer and the built system tree, without tests or benchmarks.
  add_custom_target(orvane_program)
  foreach(target Orvane tandrel_gadget platform_commands cmd_LhA cmd_Console cmd_WBDesktop cmd_WBInfo orvane_images
                 orvane_system_skeleton)
    if(TARGET ${target})
      add_dependencies(orvane_program ${target})
    endif()
  endforeach()
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL orv_add_program)

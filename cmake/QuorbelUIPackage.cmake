# The QuorbelUI package that a project's runner program builds against:
# `find_package(QuorbelUI 1.9 REQUIRED)` and `QuorbelUI::runner`, which links
# every library the command tree needs plus the widgets and AppKit adapters.
# The build tree exports it (<build>/QuorbelUIConfig.cmake) and
# `cmake --install` puts it under lib/cmake/QuorbelUI with the programs in
# bin/, the libraries in lib/ and the headers, repo-rooted, in include/quorbelui/.

include(CMakePackageConfigHelpers)

# The release, not the project's own version number.
set(QUORBELUI_PACKAGE_VERSION 1.9.0)
set(quorbelui_package_libraries
  quorbelui_platform_foundation quorbelui_platform_ui quorbelui_platform_accessibility quorbelui_platform_widgets
  quorbelui_process_guardian quorbelui_kernel quorbelui_probe quorbelui_witness quorbelui_appkit quorbelui_web
  quorbelui_engine quorbelui_runtime quorbelui_front_ends quorbelui_live quorbelui_flows quorbelui_simulator
  quorbelui_plugin quorbelui_project quorbelui_server quorbelui_cli)
foreach(library ${quorbelui_package_libraries} quorbelui quorbelui-build quorbelui-witness-host)
  if(NOT TARGET ${library})
    return()
  endif()
endforeach()

add_library(quorbelui_runner_package INTERFACE)
set_target_properties(quorbelui_runner_package PROPERTIES EXPORT_NAME runner)
target_link_libraries(quorbelui_runner_package INTERFACE quorbelui_cli quorbelui_platform_widgets quorbelui_appkit)
target_include_directories(quorbelui_runner_package INTERFACE
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include> $<INSTALL_INTERFACE:include>)
target_compile_features(quorbelui_runner_package INTERFACE cxx_std_20)
if(QUORBELUI_SANITIZE OR fuzz_programs)
  # The libraries are instrumented: a runner links the sanitizers' runtimes.
  target_link_options(quorbelui_runner_package INTERFACE -fsanitize=address,undefined)
endif()

install(TARGETS ${quorbelui_package_libraries} quorbelui_runner_package EXPORT QuorbelUITargets
  ARCHIVE DESTINATION lib)
install(TARGETS quorbelui quorbelui-build quorbelui-witness-host RUNTIME DESTINATION bin)
install(EXPORT QuorbelUITargets NAMESPACE QuorbelUI:: DESTINATION lib/cmake/QuorbelUI)
export(EXPORT QuorbelUITargets NAMESPACE QuorbelUI:: FILE ${PROJECT_BINARY_DIR}/QuorbelUITargets.cmake)

# Headers keep their place in the repository, so their own includes resolve.
foreach(folder platform process-guardian kernel probe witness appkit web engine runtime front_ends live flows simulator
               plugin project server cli)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${folder}/ DESTINATION include/quorbelui/${folder}
    FILES_MATCHING PATTERN "*.hpp" PATTERN "*.h" PATTERN "tests" EXCLUDE)
endforeach()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/quorbelui/ DESTINATION include/quorbelui)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/consumer/ DESTINATION share/quorbelui/examples/consumer
  PATTERN ".build" EXCLUDE)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/QuorbelUIConfig.cmake.in
  ${PROJECT_BINARY_DIR}/QuorbelUIConfig.cmake INSTALL_DESTINATION lib/cmake/QuorbelUI)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/QuorbelUIConfigVersion.cmake
  VERSION ${QUORBELUI_PACKAGE_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/QuorbelUIConfig.cmake ${PROJECT_BINARY_DIR}/QuorbelUIConfigVersion.cmake
  DESTINATION lib/cmake/QuorbelUI)

# SPDX-License-Identifier: GPL-3.0-or-later
# The class server (`slate serve`): HTTP through cpp-httplib, the page's files compressed
# with zlib, JSON through nlohmann-json; the teacher's page built in from web/teacher/.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
find_package(nlohmann_json 3 REQUIRED)
find_package(Threads REQUIRED)

set(slate_teacher_page_files
  ${PROJECT_SOURCE_DIR}/web/teacher/teacher.html
  ${PROJECT_SOURCE_DIR}/web/teacher/teacher.js
  ${PROJECT_SOURCE_DIR}/web/teacher/teacher.css)
set(slate_teacher_files_cpp ${PROJECT_BINARY_DIR}/classroom/teacher_files.cpp)
string(REPLACE ";" "|" slate_teacher_file_list "${slate_teacher_page_files}")
add_custom_command(OUTPUT ${slate_teacher_files_cpp}
  COMMAND ${CMAKE_COMMAND} "-DOUT=${slate_teacher_files_cpp}" "-DFILES=${slate_teacher_file_list}"
          -P ${CMAKE_CURRENT_LIST_DIR}/teacher_files.cmake
  DEPENDS ${slate_teacher_page_files} ${CMAKE_CURRENT_LIST_DIR}/teacher_files.cmake
  COMMENT "Building the teacher's page into the server" VERBATIM)

add_library(slate_server STATIC
  ${CMAKE_CURRENT_LIST_DIR}/server.cpp ${CMAKE_CURRENT_LIST_DIR}/server_connections.cpp
  ${CMAKE_CURRENT_LIST_DIR}/server_recording.cpp ${CMAKE_CURRENT_LIST_DIR}/server_recorder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/request_checks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/static_files.cpp ${CMAKE_CURRENT_LIST_DIR}/teacher_sessions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/teacher_pages.cpp ${CMAKE_CURRENT_LIST_DIR}/teacher_json.cpp
  ${CMAKE_CURRENT_LIST_DIR}/now_playing.cpp
  ${slate_teacher_files_cpp})
target_include_directories(slate_server PUBLIC ${PROJECT_SOURCE_DIR})
# Installed, the page is in share/slate/web, found from the server's own folder
# (libexec/slate); from the build tree, it is the page scripts/web.sh built.
include(GNUInstallDirs)
file(RELATIVE_PATH slate_site_from_libexec /prefix/${CMAKE_INSTALL_LIBEXECDIR}/slate /prefix/${CMAKE_INSTALL_DATADIR}/slate/web)
target_compile_definitions(slate_server PRIVATE SLATE_SOURCE_SITE="${PROJECT_SOURCE_DIR}/build-web/site"
                           SLATE_INSTALLED_SITE="${slate_site_from_libexec}")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/build-web/site/ DESTINATION ${CMAKE_INSTALL_DATADIR}/slate/web OPTIONAL)
target_link_libraries(slate_server PUBLIC slate_classroom PkgConfig::HTTPLIB PkgConfig::ZLIB
                      nlohmann_json::nlohmann_json PkgConfig::SODIUM Threads::Threads)

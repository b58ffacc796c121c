# Downloads over HTTP(S): the fetch and the download step around it in core;
# the libcurl backend in a module of its own that core opens when a download
# starts, so nothing else pays for loading libcurl.
find_package(CURL REQUIRED)

target_sources(tamberlin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/download_sources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/downloader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fetch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/http_module.cpp
  ${CMAKE_CURRENT_LIST_DIR}/http_url.cpp
  ${CMAKE_CURRENT_LIST_DIR}/internet_error.cpp
  ${CMAKE_CURRENT_LIST_DIR}/server_settings.cpp
)
target_link_libraries(tamberlin_core PUBLIC ${CMAKE_DL_LIBS})

# The backend itself; the tests link it directly.
add_library(tamberlin_curl STATIC ${CMAKE_CURRENT_LIST_DIR}/curl_http_client.cpp)
set_target_properties(tamberlin_curl PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(tamberlin_curl PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(tamberlin_curl PUBLIC CURL::libcurl PRIVATE tamberlin_warnings)

add_library(tamberlin_http MODULE ${CMAKE_CURRENT_LIST_DIR}/http_module_entry.cpp)
set_target_properties(tamberlin_http PROPERTIES
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin
  CXX_VISIBILITY_PRESET hidden)
target_link_libraries(tamberlin_http PRIVATE tamberlin_curl tamberlin_warnings)
install(TARGETS tamberlin_http LIBRARY DESTINATION lib/tamberlin)

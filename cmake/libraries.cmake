find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# Libraries that any layer may use.
pkg_check_modules(common REQUIRED IMPORTED_TARGET fmt pugixml)
add_library(common_libraries INTERFACE)
target_link_libraries(common_libraries INTERFACE PkgConfig::common Threads::Threads)
target_include_directories(common_libraries INTERFACE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tools
                                                      ${CMAKE_SOURCE_DIR}/tests)

# Libraries that stay behind the platform layer (and the local server).
pkg_check_modules(system REQUIRED IMPORTED_TARGET sdl2 SDL2_mixer glesv2 bullet freetype2 fontconfig zlib libzip
                  libssl libcrypto sqlite3 libcurl spdlog stb cpp-httplib)
add_library(system_libraries INTERFACE)
target_link_libraries(system_libraries INTERFACE PkgConfig::system tinygltf csv)

pkg_check_modules(rsvg REQUIRED IMPORTED_TARGET librsvg-2.0)

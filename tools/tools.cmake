# Build-time generators. The placeholder-art generator turns the manifests in assets/art/
# into sprite sheets under ${CARDRPG_ASSET_ROOT}/texture, and those in assets/art/effects/
# into armature exports and effect pictures, as part of the assets step. Captions are text
# ids of the shipped text table, drawn in its language.
file(GLOB ARTGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/art/*.cpp)
add_library(artgen_art STATIC ${ARTGEN_SOURCES})
target_link_libraries(artgen_art PUBLIC engine)
add_executable(artgen ${CMAKE_SOURCE_DIR}/tools/artgen.cpp)
target_link_libraries(artgen PRIVATE artgen_art)

set(ART_TEXT_TABLE ${CMAKE_SOURCE_DIR}/assets/language/language.xml)
file(GLOB ART_MANIFESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/*.txt ${CMAKE_SOURCE_DIR}/assets/art/effects/*.txt)
set(ART_STAMP ${CMAKE_BINARY_DIR}/art.stamp)
add_custom_command(
  OUTPUT ${ART_STAMP}
  # The generator is a build tool: leak reports of the font libraries would only fail the build.
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:artgen> ${CARDRPG_ASSET_ROOT} ${ART_TEXT_TABLE} ${ART_MANIFESTS}
  COMMAND ${CMAKE_COMMAND} -E touch ${ART_STAMP}
  DEPENDS artgen ${ART_MANIFESTS} ${ART_TEXT_TABLE}
  COMMENT "Generating placeholder art"
  VERBATIM)
add_custom_target(art DEPENDS ${ART_STAMP})
add_dependencies(assets art)

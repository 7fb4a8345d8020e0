# Bakes content/ into <build>/content. The baker finds out for itself what has changed.
if(TARGET deepwick-bake)
    add_custom_target(bake ALL
        COMMAND deepwick-bake ${CMAKE_SOURCE_DIR}/content ${CMAKE_BINARY_DIR}/content
                $<$<NOT:$<BOOL:${DEEPWICK_CHECK_CONTENT}>>:--no-check>
        COMMENT "Baking the content"
        COMMAND_EXPAND_LISTS)
endif()

# The main menu, victory and defeat illustrations, painted by assetgen-menuart. The stamp makes an unchanged
# generator cost nothing on rebuild.
set(menuart_stamp ${CMAKE_CURRENT_BINARY_DIR}/menuart.stamp)
add_custom_command(OUTPUT ${menuart_stamp}
    COMMAND assetgen-menuart ${BRIMVALE_ASSET_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${menuart_stamp}
    DEPENDS assetgen-menuart
    COMMENT "Painting the menu, victory and defeat illustrations" VERBATIM)
add_custom_target(brimvale_menuart_assets DEPENDS ${menuart_stamp})
add_dependencies(brimvale_assets brimvale_menuart_assets)

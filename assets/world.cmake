# Terrain tile sheets, buildings, projectiles, effects, pickups, HUD images and map previews, drawn by
# assetgen-world. The stamp makes an unchanged generator cost nothing on rebuild.
set(world_stamp ${CMAKE_CURRENT_BINARY_DIR}/world.stamp)
add_custom_command(OUTPUT ${world_stamp}
    COMMAND assetgen-world ${BRIMVALE_ASSET_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${world_stamp}
    DEPENDS assetgen-world
    COMMENT "Drawing the terrain, buildings, effects, pickups and map previews" VERBATIM)
add_custom_target(brimvale_world_assets DEPENDS ${world_stamp})
add_dependencies(brimvale_assets brimvale_world_assets)

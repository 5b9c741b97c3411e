# Unit and critter sprite sheets (with their upscaled twins), drawn by assetgen-units. The stamp makes an
# unchanged generator cost nothing on rebuild.
set(units_stamp ${CMAKE_CURRENT_BINARY_DIR}/units.stamp)
add_custom_command(OUTPUT ${units_stamp}
    COMMAND assetgen-units ${BRIMVALE_ASSET_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${units_stamp}
    DEPENDS assetgen-units
    COMMENT "Drawing the unit sprite sheets" VERBATIM)
add_custom_target(brimvale_unit_assets DEPENDS ${units_stamp})
add_dependencies(brimvale_assets brimvale_unit_assets)

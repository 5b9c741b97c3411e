# Battle sound effects, synthesised by assetgen-sounds. The stamp makes an unchanged generator cost nothing on
# rebuild.
set(sounds_stamp ${CMAKE_CURRENT_BINARY_DIR}/sounds.stamp)
add_custom_command(OUTPUT ${sounds_stamp}
    COMMAND assetgen-sounds ${BRIMVALE_ASSET_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${sounds_stamp}
    DEPENDS assetgen-sounds
    COMMENT "Synthesising the sound effects" VERBATIM)
add_custom_target(brimvale_sound_assets DEPENDS ${sounds_stamp})
add_dependencies(brimvale_assets brimvale_sound_assets)

# Music, composed and rendered by assetgen-music (FluidSynth with the General MIDI SoundFont, LAME for MP3).
# The stamp makes an unchanged generator cost nothing on rebuild.
set(music_stamp ${CMAKE_CURRENT_BINARY_DIR}/music.stamp)
add_custom_command(OUTPUT ${music_stamp}
    COMMAND assetgen-music ${BRIMVALE_ASSET_DIR} --soundfont ${BRIMVALE_SOUNDFONT}
    COMMAND ${CMAKE_COMMAND} -E touch ${music_stamp}
    DEPENDS assetgen-music ${BRIMVALE_SOUNDFONT}
    COMMENT "Composing and rendering the music" VERBATIM)
add_custom_target(brimvale_music_assets DEPENDS ${music_stamp})
add_dependencies(brimvale_assets brimvale_music_assets)

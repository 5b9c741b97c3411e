# Music, composed and rendered by assetgen-music (FluidSynth with the General MIDI SoundFont, LAME for MP3).
brimvale_generated_assets(brimvale_music_assets assetgen-music
    ARGS --soundfont ${BRIMVALE_SOUNDFONT}
    DEPENDS ${BRIMVALE_SOUNDFONT}
    COMMENT "Composing and rendering the music")
# The SoundFont's copyright and licence travel with the music rendered from it.
set(BRIMVALE_SOUNDFONT_COPYRIGHT /usr/share/doc/fluid-soundfont-gm/copyright CACHE FILEPATH
    "Copyright and licence of the SoundFont the music is rendered with")
add_custom_command(OUTPUT ${BRIMVALE_ASSET_DIR}/music/SOUNDFONT-COPYRIGHT.txt
    COMMAND ${CMAKE_COMMAND} -E copy ${BRIMVALE_SOUNDFONT_COPYRIGHT} ${BRIMVALE_ASSET_DIR}/music/SOUNDFONT-COPYRIGHT.txt
    DEPENDS ${BRIMVALE_SOUNDFONT_COPYRIGHT}
    COMMENT "Copying the SoundFont's copyright" VERBATIM)
add_custom_target(brimvale_soundfont_copyright DEPENDS ${BRIMVALE_ASSET_DIR}/music/SOUNDFONT-COPYRIGHT.txt)
add_dependencies(brimvale_assets brimvale_soundfont_copyright)

# Music, composed and rendered by assetgen-music (FluidSynth with the General MIDI SoundFont, LAME for MP3).
brimvale_generated_assets(brimvale_music_assets assetgen-music
    ARGS --soundfont ${BRIMVALE_SOUNDFONT}
    DEPENDS ${BRIMVALE_SOUNDFONT}
    COMMENT "Composing and rendering the music")

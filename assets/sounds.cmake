# Battle sound effects, synthesised by assetgen-sounds.
brimvale_generated_assets(brimvale_sound_assets assetgen-sounds
    COMMENT "Synthesising the sound effects")

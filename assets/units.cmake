# Unit and critter sprite sheets (with their upscaled twins), drawn by assetgen-units.
brimvale_generated_assets(brimvale_unit_assets assetgen-units
    COMMENT "Drawing the unit sprite sheets")

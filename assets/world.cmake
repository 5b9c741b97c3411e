# Terrain tile sheets, buildings, projectiles, effects, pickups, HUD images and map previews, drawn by
# assetgen-world.
brimvale_generated_assets(brimvale_world_assets assetgen-world
    COMMENT "Drawing the terrain, buildings, effects, pickups and map previews")

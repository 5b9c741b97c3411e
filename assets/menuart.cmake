# The main menu, victory and defeat illustrations, painted by assetgen-menuart.
brimvale_generated_assets(brimvale_menuart_assets assetgen-menuart
    COMMENT "Painting the menu, victory and defeat illustrations")

# On first opening the storehouse.
lang story_guide_warehouse_1 author=pim
[skip]
adventure

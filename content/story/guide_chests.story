# On first opening the key chests.
lang story_guide_chests_1 author=pim
[skip]
adventure

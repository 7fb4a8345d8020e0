# On first opening the mine cart.
lang story_guide_idle_1 author=pim
[skip]
adventure

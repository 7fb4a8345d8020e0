# After the first plans were brought home.
lang story_guide_crafting_1 author=brann
[skip]
adventure

# Once the first chapter has set the mine cart rolling.
lang story_guide_idle_1 author=pim
[skip]
adventure

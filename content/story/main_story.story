# The opening, told over the stage.
novel
lang story_main_story_1
lang story_main_story_2
lang story_main_story_3
[skip]
adventure

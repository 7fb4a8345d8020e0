# The opening, told over the stage.
novel
show_image path=picture/story_wick
lang story_main_story_1
show_image path=picture/story_dark
lang story_main_story_2
show_image path=picture/story_hero
lang story_main_story_3
[skip]
hide_image
adventure

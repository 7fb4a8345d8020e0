# The ending.
novel
game_bgm play=false
show_image path=picture/story_wick
lang story_clear_6_1
show_image path=picture/story_ashes
lang story_clear_6_2
game_bgm play=true
lang story_clear_6_3 author=maren
[skip]
hide_image
game_bgm play=true
adventure

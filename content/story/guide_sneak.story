# At the door of the sleeping goblins.
unit_pause pause=true
game_pause
lang story_guide_sneak_1 author=maren
lang story_guide_sneak_2 author=maren
[skip]
unit_pause pause=false
game_play
adventure

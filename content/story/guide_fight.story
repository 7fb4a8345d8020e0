# On entering the first room with goblins.
unit_pause pause=true
game_pause
lang story_guide_fight_1 author=maren
[skip]
unit_pause pause=false
game_play
adventure

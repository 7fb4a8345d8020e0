# When a squire is let out.
unit_pause pause=true
game_pause
lang story_free_squire_1 author=squire
[skip]
unit_pause pause=false
game_play
adventure

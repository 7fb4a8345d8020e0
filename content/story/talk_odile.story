# Odile, in passing.
lang story_talk_odile_1 author=odile
[skip]
adventure

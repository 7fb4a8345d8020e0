# The ending.
novel
lang story_clear_6_1
lang story_clear_6_2
lang story_clear_6_3 author=maren
[skip]
adventure

# Pim, in passing.
lang story_talk_pim_1 author=pim
[skip]
adventure

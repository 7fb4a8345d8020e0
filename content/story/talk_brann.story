# Brann, in passing.
lang story_talk_brann_1 author=brann
[skip]
adventure

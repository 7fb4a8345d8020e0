# Home after chapter 2.
lang story_clear_2_1 author=pim
lang story_clear_2_2 author=pim
lang story_clear_2_3 author=brann
[skip]
adventure

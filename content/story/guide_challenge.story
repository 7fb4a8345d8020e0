# On first opening a challenge.
lang story_guide_challenge_1 author=maren
[skip]
adventure

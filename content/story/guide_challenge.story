# On first opening a map's card, which is the first chapter's: challenges open later.
lang story_guide_challenge_1 author=maren
[skip]
adventure

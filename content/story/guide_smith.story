# On first opening the smithy.
lang story_guide_smith_1 author=brann
[skip]
adventure

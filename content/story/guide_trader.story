# On first opening the trader.
lang story_guide_trader_1 author=odile
[skip]
adventure

# The card shop's first opening, which has paused the game itself.
lang story_shop_guide_buy_1 author=pedlar
[skip]
adventure

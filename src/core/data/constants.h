/*
 * Names the table ids that code refers to directly, as compile-time constants that must agree with
 * the ids in the config tables.
 */
#pragma once

namespace dw {

/// Table ids that the rules know by name.
struct Constants {
    static constexpr int GoldId = 1000100;
    static constexpr int IronId = 2000100;
    static constexpr int DiamondId = 2000400;
    static constexpr int FoodId = 2000700;
    static constexpr int ExpId = 2000800;
    static constexpr int EssenceId = 2001100;
    static constexpr int AbyssTicket = 3001400;

    static constexpr int PlayerUnitId = 10001001;
    // Skills and buffers are looked up by id plus level, so level 1 of these two has the keys
    // 40000101 and 4000101.
    static constexpr int WeakSkillId = 40000100;
    static constexpr int WeakBuffId = 4000100;

    static constexpr int ShopNpcId = 300140105;
    static constexpr int SmithNpcId = 300140102;
    static constexpr int DonkeyId = 300140103;
    static constexpr int UnitAnvilId = 700100116;

    static constexpr int BandageId = 200000;
    static constexpr int ArcherTowerId = 200010;
    static constexpr int RoadBlock = 200020;
    static constexpr int AnvilId = 200300;

    static constexpr int GamePassId = 19000000;
    static constexpr int BronzeKeyId = 8010001;
    static constexpr int GoldKeyId = 8010002;

    // This is a plain character pointer, so compare it with a std::string or string_view; ==
    // between two such pointers compares addresses and not texts.
    static constexpr const char* TutorialMapId = "xzx_10001_guide";
};

}  // namespace dw

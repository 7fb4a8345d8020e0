#include "core/data/game_data.h"
#include "core/game.h"
#include "platform/formats/xml.h"
#include "platform/store/store.h"
#include "player/player.h"
#include "support/camp_test.h"

namespace dw {
namespace {

using outlandish_save = camp_test;

// The fuzzer's finds were all of this kind. Such a save may be refused, but it must not hang or overflow anything.
TEST_F(outlandish_save, no_number_in_it_stops_the_game) {
    set_console_log_level(log_level::off);
    xml_file save(profile().save_text(), "the save");
    for (const pugi::xpath_node& found :
         save.document().select_nodes("/player/@* | /player/*/@* | /player/*/*[1]/@*")) {
        pugi::xml_attribute attribute = found.attribute();
        const std::string sound = attribute.value();
        if (!parse_int(sound)) continue;
        for (const char* extreme : {"2147483647", "-2147483648"}) {
            attribute.set_value(extreme);
            use<store>().set(config().m_save_id(), xml_text(save.document()));
            if (!profile().load()) profile().init_first();
            profile().enter_town();
            m_driver.step();
        }
        attribute.set_value(sound.c_str());
    }
    m_driver.claim_errors("");
    EXPECT_TRUE(xml_file(profile().save_text(), "the save").root().attribute("level"));
}

}  // namespace
}  // namespace dw

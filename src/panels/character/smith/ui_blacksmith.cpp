/*
 * Maps the tabs of the blacksmith to pages and unlock rows, and opens a page when its tab is
 * chosen. Clicks and outside callers both go through show_tab, which checks the lock before
 * select_page lights the tab and swaps the page. select_page is also bound for the template and
 * checks no lock itself.
 */
#include "panels/character/smith/ui_blacksmith.h"

#include "core/data/game_data.h"
#include "core/sys.h"
#include "panels/character/shared/page_parts.h"
#include "platform/widgets/controls/button.h"
#include "player/player.h"
#include "ui/framework/ui_sounds.h"

namespace dw {
namespace {

struct tab_route {
    std::string_view m_tab;
    std::string_view m_page;
    int m_unlock_id;
};

/// The first also serves any tab that is not named here.
constexpr tab_route k_routes[] = {
    {"tab_enhance_ex", "ui_blacksmith_enhance_ex", 6},
    {"tab_starup", "ui_blacksmith_star", 8},
    {"tab_decompose", "ui_blacksmith_decompose", 10},
    {"tab_forge", "ui_blacksmith_forge", 12},
    {"tab_resonance", "ui_resonance", 13},
    {"tab_create", "create", 7},
};

// A tab without a route of its own shares the page and the lock of the first route.
const tab_route& route_of(const node& tab) {
    const auto found = std::ranges::find(k_routes, tab.name(), &tab_route::m_tab);
    return found == std::end(k_routes) ? k_routes[0] : *found;
}

// The reverse lookup has its own fallback: a page outside the table lights "tab_enhance", which is
// not a name in k_routes.
std::string_view tab_of(std::string_view page) {
    const auto found = std::ranges::find(k_routes, page, &tab_route::m_page);
    return found == std::end(k_routes) ? "tab_enhance" : found->m_tab;
}

bool is_open(const tab_route& route) {
    return need(config().get_t_unlock(route.m_unlock_id), "a tab's lock").m_unlock();
}

}  // namespace

DW_COMPONENT(ui_blacksmith);

/// A button of the strip that the template binds itself is no tab, and has no index.
void ui_blacksmith::on_create() {
    for (node* each : at("menu").children()) {
        // Collected once, at creation, from the buttons active at that moment. Tabs hidden later
        // for their lock keep their place, so an index means the same tab throughout.
        if (each->is_active() && !view(*each).as<button>().is_wired()) m_tabs.emplace_back(each);
    }
}

void ui_blacksmith::on_first_enable() {
    view(this, "close").on_click([this] { close(); });
    for (int index = 0; index < std::ssize(m_tabs); ++index) {
        view(m_tabs[index]).on_click([this, index] {
            // A tab whose "effect" is active counts as the current one, and another click on it
            // does nothing.
            if (!m_tabs[index]->at("effect").is_active()) show_tab(index);
        });
    }
}

void ui_blacksmith::on_enable() {
    // Asked anew on each opening, since a lock may have opened since the last visit.
    for (const ref<node>& tab : m_tabs) tab->set_active(is_open(route_of(*tab)));
}

bool ui_blacksmith::show_tab(int index) {
    if (index < 0 || index >= std::ssize(m_tabs)) return false;
    const tab_route& route = route_of(*m_tabs[index]);
    if (!is_open(route)) return false;
    // The page first, so that the one left from the last visit is not woken for nothing.
    select_page(route.m_page);
    // Clicks on the strip arrive here too, while the panel is already open.
    if (!ui().is_open("ui_blacksmith")) ui().show("ui_blacksmith");
    return true;
}

void ui_blacksmith::select_page(std::string_view name) {
    light_tab(view(this, "menu"), tab_of(name));
    show_page(m_pages, name);
}

void ui_blacksmith::close() {
    profile().save();
    ui().hide();
    game().play_sound(page_sound::k_click);
    game().play_sound(ui_sound::k_smith_parts);
}

}  // namespace dw

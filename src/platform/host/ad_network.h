#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/scene/service.h"

namespace dw {

enum class e_ad_format { rewarded, banner, interstitial, rewarded_interstitial, app_open };

/// One ad to fetch and show: its format and where the network keeps it.
struct ad_request {
    e_ad_format m_format = e_ad_format::rewarded;
    std::string m_unit;                           ///< the slot or unit id at the network
    std::map<std::string, std::string> m_extras;  ///< whatever else this network takes
};

/// What happens to an ad on screen. `failed` or `closed` comes last; `rewarded` comes at most once, before `closed`.
enum class e_ad_event { opened, rewarded, closed, failed };

/// Names a loaded ad; 0 is none.
using ad_handle = int;

/// An advertising network. Its listeners are called on the main thread, in a later frame than the request.
class ad_network : public service {
public:
    /// Gets the ad, or 0 and the reason why not.
    using load_listener = std::function<void(ad_handle ad, const std::string& error)>;
    using show_listener = std::function<void(e_ad_event event)>;

    virtual void start(const std::string& app_id, const std::string& app_name) = 0;
    virtual void load(const ad_request& request, load_listener listener) = 0;
    /// Loaded, and not yet shown or discarded.
    virtual bool is_ready(ad_handle ad) const = 0;
    virtual void show(ad_handle ad, show_listener listener) = 0;
    virtual void discard(ad_handle ad) = 0;
    /// Opens the network's own tool for looking into its state.
    virtual void inspect() = 0;
};

}  // namespace dw

#pragma once

#include <filesystem>
#include <string>

#include "local_server/local_server.h"
#include "platform/scene/service.h"

namespace dw {

class desktop_host;
struct environment_settings;

/// The local server, run inside the game: it keeps the device's time, and its SMS codes appear on the screen.
class embedded_server : public service {
public:
    embedded_server(const std::filesystem::path& data_dir, const std::filesystem::path& content_dir,
                    desktop_host& host);

    local_server m_server;
};

/// Hands the running game all that lies outside it: the HTTP client, the host, the ad network, analytics and, unless
/// `config_file` names other servers, the embedded one. Gives the addresses and keys for `game_data`.
/// A scripted run passes `interactive` false, so that no browser opens.
environment_settings provide_outside_world(const std::filesystem::path& data_dir,
                                           const std::filesystem::path& content_dir,
                                           const std::filesystem::path& config_file, bool interactive = true);

}  // namespace dw

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <csignal>

#include "local_server/local_server.h"
#include "platform/store/secrets.h"

namespace {

/// Serves until Ctrl+C, printing the SMS codes that a real server would send.
void serve(const std::filesystem::path& folder, const std::filesystem::path& content, int port) {
    // Blocked before the server's threads start, so that they inherit it.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    dw::local_server server(folder, content, port);
    const std::filesystem::path settings = folder / "config.json";
    dw::write_private_file(settings, server.client_settings());
    fmt::print("Serving at {}. Play with: ./play --config {}\n", server.base_url(), settings.string());

    constexpr timespec k_poll_interval{.tv_sec = 0, .tv_nsec = 200'000'000};
    do {
        for (const auto& [phone, code] : server.take_messages()) fmt::print("SMS to {}: {}\n", phone, code);
        std::fflush(stdout);
    } while (sigtimedwait(&stop_signals, nullptr, &k_poll_interval) < 0);
}

}  // namespace

// Setting up the command line throws only on a mistake in this file, which should end it loudly.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv) {
    std::string folder;
    std::string content = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "content/loose/server";
    int port = 0;
    CLI::App command_line("Deepwick's stand-in servers, on loopback only.");
    command_line.add_option("folder", folder, "Where accounts, cloud saves and keys are kept")->required();
    command_line.add_option("--content", content, "The notice, the terms and the version list");
    command_line.add_option("--port", port, "By default a free one")->check(CLI::Range(0, 65535));
    CLI11_PARSE(command_line, argc, argv);
    try {
        serve(folder, content, port);
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}

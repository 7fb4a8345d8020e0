#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/scene/service.h"

namespace dw {

/// Takes named events about what the player does. Sending never fails toward the game.
class analytics : public service {
public:
    using parameters = std::map<std::string, std::string>;

    virtual void start(const std::string& developer_key, const std::string& app_id) = 0;
    virtual void send(const std::string& name, const parameters& values) = 0;
};

/// Keeps the events on this machine, one JSON object to a line. Nothing is recorded before start().
class file_analytics : public analytics {
public:
    explicit file_analytics(std::filesystem::path file) : m_file(std::move(file)) {}

    void start(const std::string& developer_key, const std::string& app_id) override;
    void send(const std::string& name, const parameters& values) override;

private:
    std::filesystem::path m_file;
    bool m_started = false;
};

}  // namespace dw

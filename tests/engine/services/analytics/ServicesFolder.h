/*
 * Gives each test a separate user data folder for its lifetime and reads back the line-based files
 * that services write there.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "core/UserDataFolder.h"

// A user data folder of the test's own, removed afterwards.
class ServicesFolder {
public:
    ServicesFolder() {
        // Is null outside a running test, so create this object only in a test body or as a
        // fixture member.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() / ("services-" + std::to_string(::getpid()) + "-" +
                                                         info->test_suite_name() + "-" + info->name());
        // Clears what a crashed run with the same process id may have left.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        Engine::SetUserDataFolder(path.string());
    }
    ~ServicesFolder() {
        Engine::SetUserDataFolder("");
        std::error_code ec;
        // The overload with an error code reports failure without throwing, which a destructor
        // must not do.
        std::filesystem::remove_all(path, ec);
    }

    // A missing file yields an empty list, not an error.
    std::vector<std::string> Lines(const std::string& fileName) const {
        std::vector<std::string> lines;
        std::ifstream in(path / fileName);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Throws on a line that is not valid JSON, which fails the test.
    std::vector<nlohmann::ordered_json> Records(const std::string& fileName) const {
        std::vector<nlohmann::ordered_json> records;
        for (const auto& line : Lines(fileName)) records.push_back(nlohmann::ordered_json::parse(line));
        return records;
    }

    std::filesystem::path path;
};

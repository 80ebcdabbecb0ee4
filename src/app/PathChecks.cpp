#include "app/PathChecks.h"

#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace app {

namespace fs = std::filesystem;

bool CheckPrefsFile(const std::string& path, std::string& error) {
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    if (st.type() == fs::file_type::not_found) return true;
    if (ec) {
        error = "cannot examine it (" + ec.message() + ")";
        return false;
    }
    if (st.type() != fs::file_type::regular) {
        error = "not a preference database (not a regular file)";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::string("cannot read it (") + std::strerror(errno) + ")";
        return false;
    }
    static constexpr char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    std::array<char, 16> head{};
    in.read(head.data(), head.size());
    if (in.gcount() == 0) return true;  // an empty file is a new database to SQLite
    if (in.gcount() != 16 || std::memcmp(head.data(), kMagic, sizeof kMagic) != 0) {
        error = "not a preference database (not an SQLite file)";
        return false;
    }
    return true;
}

std::string FindSameFile(const std::vector<std::pair<std::string, std::string>>& files) {
    auto canon = [](const std::string& p) {
        std::error_code ec;
        fs::path c = fs::weakly_canonical(p, ec);
        return ec ? fs::absolute(p, ec).lexically_normal() : c;
    };
    for (std::size_t i = 0; i < files.size(); ++i)
        for (std::size_t j = i + 1; j < files.size(); ++j) {
            if (files[i].second.empty() || files[j].second.empty()) continue;
            if (canon(files[i].second) == canon(files[j].second))
                return files[i].first + " and " + files[j].first + " name the same file " + files[j].second;
        }
    return {};
}

bool CheckFolderWritable(const std::string& path, std::string& error) {
    fs::path folder = fs::path(path).parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        error = "its folder " + folder.string() + " does not exist";
        return false;
    }
    if (::access(folder.c_str(), W_OK) != 0) {
        error = "its folder " + folder.string() + " cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

}  // namespace app

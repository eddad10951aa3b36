#pragma once

// A game folder of a benchmark's own, sharing the painted pictures of KELVARA_GAME_DIR, so the
// records a benchmark writes are never the player's. Removed with everything in it at the end.

#include <unistd.h>

#include <filesystem>
#include <string>

class BenchFolder {
  public:
    BenchFolder() {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "kelvara-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
        std::error_code ignored;
        fs::create_directory_symlink(fs::path(KELVARA_GAME_DIR) / "res", fs::path(path_) / "res", ignored);
    }
    ~BenchFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};
